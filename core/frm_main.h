// SPDX-License-Identifier: MIT
#pragma once

// The main window as plain data: every control, the two timers, the seven state fields, and the
// handlers under their own names. The handlers are defined in the folder of their subsystem:
//   Form_Load                      core/run_cycle.cpp
//   Form_KeyDown, Form_MouseDown,
//   Form_Click, tmrCar_Timer       vehicle/
//   tmrSystem_Timer                tracking/
//   Form_Resize                    core/form_resize.cpp
// A host (the Qt window, the script driver, a test) feeds the handlers its events, reads the model
// to show it, and drains `damage` to repaint exactly what a handler touched.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/controls.h"
#include "core/host.h"

namespace zelvora {

inline constexpr int nodeCount = 81;
inline constexpr int cellCount = 9;
inline constexpr int nodesPerCell = 9;

struct FrmMain {
    /// Creates the window and all its controls from the static description; labels that fit their
    /// text are measured by the host. The handlers have not run yet: the host calls Form_Load.
    explicit FrmMain(Host& host);

    // ---- the window ------------------------------------------------------------------------
    std::string caption;
    Colour backColor = colour::white;
    float scaleWidth = 0;   ///< inner width, twips; the host keeps it current
    float scaleHeight = 0;  ///< inner height, twips
    bool closed = false;

    // ---- the field and the overview map ----------------------------------------------------
    PictureBox field;
    std::array<Shape, nodeCount> s;
    std::array<Shape, cellCount> cell;
    Image car;
    PictureBox Picture1;
    std::array<Shape, cellCount> cellcopy;

    // ---- the window's fixed content and the figure panel -------------------------------------
    Shape background;
    Image Image1;
    Label lblTitle;
    Image imgLogo;
    std::array<Label, 2> Label1, Label2, Label3, Label4, Label5, Label7;
    std::array<Label, 3> Label6;
    Label Label8;
    std::array<Label, 2> lblBase, lblInternal, lblActive, lblStandby;
    Label lblIntervals;

    Timer tmrCar;
    Timer tmrSystem;

    // ---- the seven state fields, zeroed when the window is created ----------------------------
    std::int16_t carAngle = 0;   ///< heading in whole degrees, a multiple of 30 in -330..330
    double carRadians = 0.0;     ///< the heading as the vehicle tick uses it
    std::int16_t carDirection = 0;  ///< +1 forward, -1 backward
    std::int16_t currentCell = 0;   ///< cell that holds the car; -1 before the first one
    std::int16_t leaderNode = 0;
    std::int16_t lastNearest = 0;
    std::int32_t intervalCount = 0;

    // ---- handlers ------------------------------------------------------------------------------
    void Form_Load();
    void Form_Resize();
    void Form_KeyDown(std::int16_t keyCode, std::int16_t shift);
    void Form_MouseDown(std::int16_t button, std::int16_t shift, float x, float y);
    void Form_Click();
    void tmrCar_Timer();
    void tmrSystem_Timer();

    // ---- the run cycle -------------------------------------------------------------------------
    /// Space: reveal the cells, then invert each timer's flag on its own.
    void runPause();
    /// Esc, or the window manager's close: the window closes at once and no handler runs again.
    void endCommand();

    // ---- operations on controls; each records what it touched --------------------------------
    void setCarLeft(float left);
    void setCarTop(float top);
    /// These fail (answer false, change nothing) for an index that names no element.
    bool setNodeFill(int k, Colour c);
    bool setCellBackColor(int i, Colour c);
    bool setCellVisible(int i, bool visible);
    void setCaption(Label& label, std::string text);
    /// Draw on the overview map in its current foreground colour and drawing width.
    void mapPoint(float x, float y);
    void mapLine(float x1, float y1, float x2, float y2);
    /// The host's inner size changed (twips); the host then calls Form_Resize.
    void setInnerSize(float width, float height);

    // ---- questions the hosts share -------------------------------------------------------------
    /// Is a window point on the window's own surface, not over the field, the map, a label or an
    /// image? Only there does a mouse press reach Form_MouseDown. Plain shapes take no mouse input,
    /// so the light-grey band is surface.
    [[nodiscard]] bool isOnSurface(float x, float y) const;
    /// Every label of the window, in no particular order.
    [[nodiscard]] std::vector<const Label*> labels() const;
    /// A field rectangle in window twips.
    [[nodiscard]] RectF fieldToWindow(const RectF& r) const;

    /// Window rectangles (twips) touched since the host last drained them. The car is not among
    /// them: it moves a fraction of a pixel a tick, and a host repaints it where its box on the
    /// screen differs from the one it painted last.
    std::vector<RectF> damage;

private:
    template <typename Form>
    static auto collectLabels(Form& form);
    void fitToText(Label& label);
    void touch(const RectF& windowRect) { damage.push_back(windowRect); }
    void touchField(const RectF& fieldRect);
    Host* host_;
};

}  // namespace zelvora
