// SPDX-License-Identifier: MIT
// The vehicle tick: one step of 7 twips along the heading, and a grey trail point on the map.
#include <cmath>

#include "core/checked.h"
#include "core/field_geometry.h"
#include "core/frm_main.h"

namespace zelvora {

namespace {
constexpr double stepLength = 7;
constexpr float halfDivisor = 2;
}  // namespace

void FrmMain::tmrCar_Timer()
{
    // The car's position lives only in the picture, in single precision; each move is worked out in
    // double precision and rounded once as it is written back. There is no bound at the edges.
    if (auto left = toSingle(double(car.rect.left) + (double(carDirection) * std::cos(carRadians)) * stepLength))
        setCarLeft(*left);
    // Screen y grows downwards, so a positive sine moves the car up.
    if (auto top = toSingle(double(car.rect.top) - (double(carDirection) * std::sin(carRadians)) * stepLength))
        setCarTop(*top);

    // The interval tick draws in navy on the same map, so the colour is set before every point.
    Picture1.foreColor = marking::trail;

    const auto x = toSingle((double(car.rect.width) / halfDivisor + double(car.rect.left)) / geometry::mapScale);
    const auto y = toSingle((double(car.rect.height) / halfDivisor + double(car.rect.top)) / geometry::mapScale);
    if (x && y) mapPoint(*x, *y);
}

}  // namespace zelvora
