// SPDX-License-Identifier: MIT
#include "script/state_line.h"

#include <ostream>

#include "script/json_writer.h"

namespace zelvora {

// Builds the fixed-order fields of the state in a string through JsonWriter, then sends that
// string to the stream and lets the mark log write its own entries straight after it. The root
// object therefore stays open across both steps and is closed by hand at the end. Draining empties
// the log, so a second call in a row would write an empty marks array.
void writeStateLine(std::ostream& out, const FrmMain& f, MarkLog& marks)
{
    std::string s;
    JsonWriter w(s);
    // Keeps array order: captions "A" and "B" at indexes 0 and 1 come out as ["A","B"].
    auto pair = [&](const std::array<Label, 2>& labels) {
        w.beginArray().value(labels[0].caption).value(labels[1].caption).endArray();
    };
    w.beginObject();
    w.key("carAngle").value(int(f.carAngle));
    w.key("carRadians").value(f.carRadians);
    w.key("carDirection").value(int(f.carDirection));
    w.key("currentCell").value(int(f.currentCell));
    w.key("leaderNode").value(int(f.leaderNode));
    w.key("lastNearest").value(int(f.lastNearest));
    w.key("intervalCount").value(std::int64_t(f.intervalCount));
    w.key("car").beginObject().key("left").value(f.car.rect.left).key("top").value(f.car.rect.top).endObject();
    w.key("timers").beginObject().key("tmrCar").value(f.tmrCar.enabled).key("tmrSystem").value(f.tmrSystem.enabled).endObject();
    w.key("cellsVisible").beginArray();
    for (const Shape& c : f.cell) w.value(c.visible);
    w.endArray();
    w.key("cellBackColor").beginArray();
    for (const Shape& c : f.cell) w.value(c.backColor);
    w.endArray();
    w.key("nodeFillColor").beginArray();
    for (const Shape& n : f.s) w.value(n.fillColor);
    w.endArray();
    w.key("labels").beginObject();
    w.key("lblBase");
    pair(f.lblBase);
    w.key("lblInternal");
    pair(f.lblInternal);
    w.key("lblActive");
    pair(f.lblActive);
    w.key("lblStandby");
    pair(f.lblStandby);
    w.key("lblIntervals").value(f.lblIntervals.caption);
    w.endObject();
    w.key("background").beginObject().key("width").value(f.background.rect.width).endObject();
    w.key("lblTitle").beginObject().key("left").value(f.lblTitle.rect.left).key("width").value(f.lblTitle.rect.width).endObject();
    w.key("imgLogo").beginObject().key("left").value(f.imgLogo.rect.left).key("width").value(f.imgLogo.rect.width).endObject();
    w.key("closed").value(f.closed);
    // Must be the last key, since the text after it bypasses the writer.
    w.key("marks");
    out << s << '[';
    marks.drainTo(out);
    // Closes the marks array and the root object begun through `w`; the newline ends the record,
    // keeping one state per line.
    out << "]}\n";
}

}  // namespace zelvora
