// SPDX-License-Identifier: MIT
#include "draw/scene_drawer.h"

#include "words/words.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

#include "core/layout.h"
#include "draw/text_metrics.h"

namespace zelvora::draw {

namespace {

/// The light and the white rows of the striped frame, two design pixels each.
constexpr std::uint32_t stripeGrey = rgb(colour::lightGrey);
constexpr std::uint32_t stripeWhite = rgb(colour::white);
/// The thin single-line border of the map.
constexpr std::uint32_t mapBorder = 0x808080;
/// What the map's picture of marks starts as, and starts as again when its stream starts anew.
constexpr std::uint32_t mapPaper = rgb(colour::white);

Box intersect(const Box& a, const Box& b)
{
    const double left = std::max(a.x, b.x), top = std::max(a.y, b.y);
    const double right = std::min(a.right(), b.right()), bottom = std::min(a.bottom(), b.bottom());
    if (right <= left || bottom <= top) return {};
    return {left, top, right - left, bottom - top};
}

Box grow(const Box& b, double by) { return {b.x - by, b.y - by, b.w + 2 * by, b.h + 2 * by}; }

/// A command with how far beyond its box it may paint (`reach`, what it may paint around it).
Command withReach(Command c, const Box& reach)
{
    if (reach.w > 0 || reach.h > 0) {
        const double scale = c.op == Op::text ? c.scale : 1;
        c.reach = std::uint32_t(std::ceil(std::max({0.0, c.x - reach.x, c.y - reach.y, reach.right() - (c.x + c.w * scale),
                                                    reach.bottom() - (c.y + c.h * scale)}) - 1e-9));
    }
    return c;
}

/// A fill on the device pixels it covers, so that every host fills the same pixels.
Command fillCommand(const Box& b, std::uint32_t colour)
{
    const Box p = onPixels(b);
    Command c;
    c.op = Op::fillRect;
    c.fill = colour;
    c.x = p.x, c.y = p.y, c.w = p.w, c.h = p.h;
    return c;
}

Box boxOf(const Command& c) { return {c.x, c.y, c.w, c.h}; }

/// Where a picture lands and the size it is held at, so that every host holds and places it
/// alike: its corner on the nearest device pixel, its size the nearest whole one (halves up).
Box pictureBox(const Box& b) { return {pixelEdge(b.x), pixelEdge(b.y), pixelEdge(b.w), pixelEdge(b.h)}; }

/// A picture on whole device pixels. An SVG is drawn at its box's own size; any other picture
/// fills its pixels.
Command pictureCommand(PictureId id, const Box& b)
{
    Command c;
    c.op = Op::picture;
    c.ref = std::uint32_t(id);
    const Box on = pictureBox(b);
    c.x = on.x, c.y = on.y, c.w = on.w, c.h = on.h;
    const bool svg = id == PictureId::car || id == PictureId::logoSvg;
    c.drawnW = svg ? b.w : c.w, c.drawnH = svg ? b.h : c.h;
    return c;
}

/// Around a picture's box, as far as its whole device pixels may reach.
Box pictureReach(const Box& b) { return grow(b, 1); }

/// Commands with what each may paint, outside any list: one thing of the scene on its own.
struct Collector {
    std::vector<Command>& out;
    void add(const Command& c, const Box& reach) { out.push_back(withReach(c, reach)); }
    void fill(const Box& b, std::uint32_t colour)
    {
        const Command c = fillCommand(b, colour);
        add(c, boxOf(c));
    }
};

/// Appends a layer's commands with what each may paint in the scene: inside its box, inside the
/// clips around it, moved by the layer's origin.
class Builder {
public:
    Builder(DisplayList& list, std::vector<Box>& bounds, Box everything)
        : list_(list), bounds_(bounds), clips_{everything}
    {
    }
    void begin(LayerId id, Box box, PictureId keptIn = PictureId(0))
    {
        if (keptIn != PictureId(0)) box = pictureBox(box);
        Layer& layer = list_.layers[std::size_t(id)];
        layer.id = id;
        layer.first = std::uint32_t(list_.commands.size());
        layer.keptIn = std::uint32_t(keptIn);
        layer.x = box.x, layer.y = box.y, layer.w = box.w, layer.h = box.h;
        originX_ = keptIn == PictureId(0) ? 0 : box.x;
        originY_ = keptIn == PictureId(0) ? 0 : box.y;
        current_ = id;
        if (keptIn != PictureId(0)) clips_.push_back(intersect(clips_.back(), box));
        kept_ = keptIn != PictureId(0);
    }
    void end()
    {
        Layer& layer = list_.layers[std::size_t(current_)];
        layer.count = std::uint32_t(list_.commands.size()) - layer.first;
        if (kept_) clips_.pop_back();
    }
    void add(const Command& c, Box reach)
    {
        list_.commands.push_back(withReach(c, reach));
        reach.x += originX_;
        reach.y += originY_;
        bounds_.push_back(intersect(reach, clips_.back()));
    }
    void fill(Box b, std::uint32_t colour)
    {
        const Command c = fillCommand(b, colour);
        add(c, boxOf(c));
    }
    /// A clip on the device pixels it covers, as a fill.
    void pushClip(Box b)
    {
        b = onPixels(b);
        Command c;
        c.op = Op::pushClip;
        c.x = b.x, c.y = b.y, c.w = b.w, c.h = b.h;
        add(c, {});
        clips_.push_back(intersect(clips_.back(), b));
    }
    void popClip()
    {
        Command c;
        c.op = Op::popClip;
        add(c, {});
        clips_.pop_back();
    }
    void picture(PictureId id, Box b) { add(pictureCommand(id, b), pictureReach(b)); }

private:
    DisplayList& list_;
    std::vector<Box>& bounds_;
    std::vector<Box> clips_;
    LayerId current_ = LayerId::scene;
    double originX_ = 0, originY_ = 0;
    bool kept_ = false;
};

/// A shape at an origin of the grid; its outline lies inside its rectangle, an upright
/// rectangle's outline as four strips.
template <class Out>
void addShape(Out& out, const DeviceGrid& grid, const Shape& shape, double originX = 0, double originY = 0)
{
    if (!shape.visible) return;
    const Box box = grid.rect(shape.rect, originX, originY);
    Box figure = box;
    if (shape.kind == ShapeKind::Circle) {
        const double d = std::min(box.w, box.h);
        figure = {box.x + box.w / 2 - d / 2, box.y + box.h / 2 - d / 2, d, d};
    }
    const bool filled = shape.fillSolid || shape.backOpaque;
    const std::uint32_t interior = rgb(shape.fillSolid ? shape.fillColor : shape.backColor);
    const double pen = shape.outlined ? grid.width(shape.borderWidthPx) : 0;
    if (shape.kind == ShapeKind::Circle) {
        Command c;
        c.op = Op::ellipse;
        c.flags = antialiased;
        c.fill = filled ? interior : noColour;
        c.line = shape.outlined ? rgb(shape.borderColor) : noColour;
        c.pen = pen;
        const Box line = shape.outlined ? Box{figure.x + pen / 2, figure.y + pen / 2, figure.w - pen, figure.h - pen} : figure;
        c.x = line.x, c.y = line.y, c.w = line.w, c.h = line.h;
        out.add(c, grow(figure, 1));
        return;
    }
    if (!shape.outlined) {
        if (filled) out.fill(figure, interior);
        return;
    }
    if (filled) out.fill({figure.x + pen, figure.y + pen, figure.w - 2 * pen, figure.h - 2 * pen}, interior);
    const std::uint32_t border = rgb(shape.borderColor);
    const double w = std::min(pen, figure.w / 2), h = std::min(pen, figure.h / 2);
    out.fill({figure.x, figure.y, figure.w, h}, border);
    out.fill({figure.x, figure.bottom() - h, figure.w, h}, border);
    out.fill({figure.x, figure.y + h, w, figure.h - 2 * h}, border);
    out.fill({figure.right() - w, figure.y + h, w, figure.h - 2 * h}, border);
}

/// Two rows light grey, two rows white, from the top: the pattern repeats in screen pixels, so
/// the stripes stay two pixels high however far the frame is stretched. Under a view scale a
/// stripe is two design pixels on the device grid, never a fraction of a pixel that would beat
/// against the screen's rows.
void addStripes(Builder& out, const DeviceGrid& grid, const Image& frame)
{
    const Box box = grid.rect(frame.rect);
    if (box.w <= 0 || box.h <= 0) return;
    out.fill(box, stripeWhite);
    const double stripe = grid.width(2);
    for (double y = box.y; y < box.bottom(); y += 2 * stripe)
        out.fill({box.x, y, box.w, std::min(stripe, box.bottom() - y)}, stripeGrey);
}

FontRole roleOf(const FontSpec& font)
{
    if (font.face == layout::titleFace) return FontRole::title;
    return font.bold ? FontRole::panelBold : FontRole::panel;
}

/// The caption laid out at the design's size in the box the model measured, so it takes exactly
/// that box, and magnified to the device's resolution: never a scaled bitmap.
void addLabel(Builder& out, DisplayList& list, const DeviceGrid& grid, const Label& label)
{
    const int size = int(std::lround(double(label.font.sizePt) * 4.0 / 3.0));
    const double width = double(label.rect.width) / twipsPerPixel;
    Command c;
    c.op = Op::text;
    c.flags = label.alignment == Alignment::Right ? std::uint32_t(anchorRight) : 0u;
    c.line = rgb(label.foreColor);
    c.role = std::uint32_t(roleOf(label.font));
    if (FontRole(c.role) != FontRole::panel) c.flags |= bold;
    c.ref = std::uint32_t(list.strings.size());
    // A caption's translation, in the caption's own box: the model keeps its German.
    const std::string_view shown = tr(label.caption);
    c.bytes = std::uint32_t(shown.size());
    list.strings += shown;
    if (grid.isDesignScale()) {
        c.x = double(label.rect.left) / twipsPerPixel * grid.ratio();
        c.y = double(label.rect.top) / twipsPerPixel * grid.ratio();
    } else {
        c.x = grid.edge(label.rect.left);
        c.y = grid.edge(label.rect.top);
    }
    c.w = width;
    c.h = double(label.rect.height) / twipsPerPixel;
    c.pen = size;
    c.scale = grid.devicePerDesign();
    c.ascent = ascentPx(FontRole(c.role), size);
    if (FontRole(c.role) == FontRole::title) c.spacing = standInSpacing(label.caption, size, width);
    // Text may reach a little beyond the measured box: two logical pixels round it.
    out.add(c, grow({c.x, c.y, c.w * c.scale, c.h * c.scale}, 2 * grid.ratio()));
}

bool sameCommand(const DisplayList& a, const Command& x, const DisplayList& b, const Command& y)
{
    if (x.op != y.op || x.flags != y.flags || x.fill != y.fill || x.line != y.line || x.role != y.role ||
        x.x != y.x || x.y != y.y || x.w != y.w || x.h != y.h || x.pen != y.pen || x.scale != y.scale ||
        x.spacing != y.spacing || x.ascent != y.ascent || x.drawnW != y.drawnW || x.drawnH != y.drawnH)
        return false;
    if (x.op != Op::text) return x.ref == y.ref;
    return x.bytes == y.bytes && a.strings.compare(x.ref, x.bytes, b.strings, y.ref, y.bytes) == 0;
}

DeviceRect outward(const Box& b)
{
    const double left = std::floor(b.x), top = std::floor(b.y);
    return {int(left), int(top), int(std::ceil(b.right()) - left), int(std::ceil(b.bottom()) - top)};
}

}  // namespace

std::vector<Command> shapeCommands(const Shape& shape, const DeviceGrid& grid, double originX, double originY)
{
    std::vector<Command> out;
    Collector collect{out};
    addShape(collect, grid, shape, originX, originY);
    return out;
}

Command carCommand(const FrmMain& form, const DeviceGrid& grid, double originX, double originY)
{
    const Box car = grid.rect(form.car.rect, originX, originY);
    return withReach(pictureCommand(PictureId::car, car), pictureReach(car));
}

Box SceneDrawer::carBox(const FrmMain& form, const DeviceGrid& grid)
{
    const Box field = grid.rect(form.field.rect);
    return grid.rect(form.car.rect, field.x, field.y);
}

Box SceneDrawer::mapInnerBox(const FrmMain& form, const DeviceGrid& grid)
{
    const Box outer = grid.rect(form.Picture1.rect);
    const double border = form.Picture1.border ? grid.width(1) : 0;
    return {outer.x + border, outer.y + border, outer.w - 2 * border, outer.h - 2 * border};
}

const DisplayList& SceneDrawer::draw(const FrmMain& form, const ViewState& view)
{
    marks_.setView(view.scale, view.ratio);
    if (trustDamage_ && !first_ && !wordsChanged_ && form.damage.empty() && view == lastView_ && form.scaleWidth == lastSize_.width &&
        form.scaleHeight == lastSize_.height && list_.layer(LayerId::mapMarks).revision == marks_.revision()) {
        // The model touched nothing and the view is the same: the scene, the field and the map
        // stay as they are; only the car's layer where it moved, and the marks that came.
        changed_.clear();
        if (form.car.rect != lastCar_) moveCar(form, view);
        takeMarks();
        compareMarks(false);
        mergeMany();
        return list_;
    }
    wordsChanged_ = false;
    lastView_ = view;
    lastCar_ = form.car.rect;
    lastSize_ = {form.scaleWidth, form.scaleHeight};
    std::swap(previous_, list_);
    std::swap(previousBounds_, bounds_);
    list_.commands.clear();
    list_.strings.clear();
    list_.layers.assign(layerCount, Layer{});
    bounds_.clear();
    list_.ratio = view.ratio;
    list_.scale = view.scale;
    // The device pixels the view covers, as a fill covers them: the size of every host's picture.
    const Box everything = onPixels({0, 0, view.width * view.ratio, view.height * view.ratio});
    list_.deviceWidth = int(everything.w);
    list_.deviceHeight = int(everything.h);

    const DeviceGrid grid(view.scale, view.ratio);
    Builder out(list_, bounds_, everything);

    out.begin(LayerId::scene, everything);
    out.fill(everything, rgb(form.backColor));
    // The band behind the figures spans the model's width; where the view is wider (a replay
    // keeps its recording's width in a larger window or page) it reaches the view's edge.
    Shape band = form.background;
    const float viewTwips = float(view.width / view.scale * twipsPerPixel);
    if (band.rect.left + band.rect.width < viewTwips) band.rect.width = viewTwips - band.rect.left;
    addShape(out, grid, band);
    addStripes(out, grid, form.Image1);
    out.picture(grid.devicePerDesign() == 1.0 ? PictureId::logoBitmap : PictureId::logoSvg, grid.rect(form.imgLogo.rect));
    for (const Label* label : form.labels()) addLabel(out, list_, grid, *label);
    // The cells and nodes change a few times a second at most: they come from one picture of the
    // field, and a repaint of the moving car is two blits.
    const Box field = grid.rect(form.field.rect);
    out.pushClip(field);
    out.picture(PictureId::fieldLayer, field);
    out.popClip();
    out.end();

    out.begin(LayerId::field, field, PictureId::fieldLayer);
    list_.layers[std::size_t(LayerId::field)].background = rgb(form.field.backColor);
    out.fill({0, 0, field.w, field.h}, rgb(form.field.backColor));
    if (!view.cellsHidden)
        for (const Shape& cell : form.cell) addShape(out, grid, cell);
    for (const Shape& node : form.s) addShape(out, grid, node);
    out.end();

    out.begin(LayerId::car, carBox(form, grid));
    out.pushClip(field);
    out.picture(PictureId::car, carBox(form, grid));
    out.popClip();
    out.end();

    const Box outer = grid.rect(form.Picture1.rect);
    const Box inner = mapInnerBox(form, grid);
    out.begin(LayerId::map, outer);
    out.pushClip(outer);
    out.picture(PictureId::mapMarks, inner);
    out.pushClip(inner);
    for (const Shape& outline : form.cellcopy) addShape(out, grid, outline, inner.x, inner.y);
    out.popClip();
    if (form.Picture1.border) {
        // Last, as four strips: at a fractional device-pixel ratio the map's image may reach into
        // the border's device pixels.
        const double b = grid.width(1);
        out.fill({outer.x, outer.y, outer.w, b}, mapBorder);
        out.fill({outer.x, outer.bottom() - b, outer.w, b}, mapBorder);
        out.fill({outer.x, outer.y, b, outer.h}, mapBorder);
        out.fill({outer.right() - b, outer.y, b, outer.h}, mapBorder);
    }
    out.popClip();
    out.end();

    Layer& marks = list_.layers[std::size_t(LayerId::mapMarks)];
    marks.id = LayerId::mapMarks;
    marks.keptIn = std::uint32_t(PictureId::mapMarks);
    marks.background = mapPaper;
    const Box marksAt = pictureBox(inner);
    marks.x = marksAt.x, marks.y = marksAt.y, marks.w = marksAt.w, marks.h = marksAt.h;
    takeMarks();

    compare(previous_, previousBounds_);
    mergeMany();
    return list_;
}

void SceneDrawer::changedAt(const Box& b, LayerId layer)
{
    if (b.w <= 0 || b.h <= 0) return;
    DeviceRect r = outward(b);
    r.layer = layer;
    if (changed_.empty() || !(changed_.back() == r)) changed_.push_back(r);
}

void SceneDrawer::takeMarks()
{
    Layer& marks = list_.layers[std::size_t(LayerId::mapMarks)];
    marks.first = marks_.first();
    marks_.take(list_.marks);
    marks.count = std::uint32_t(list_.marks.size());
    marks.revision = marks_.revision();
    marks.resample = marks_.resample() ? 1 : 0;
}

void SceneDrawer::moveCar(const FrmMain& form, const ViewState& view)
{
    lastCar_ = form.car.rect;
    const DeviceGrid grid(view.scale, view.ratio);
    const Box car = carBox(form, grid);
    Layer& layer = list_.layers[std::size_t(LayerId::car)];
    if (layer.x == car.x && layer.y == car.y && layer.w == car.w && layer.h == car.h) return;  // the same device pixels
    layer.x = car.x, layer.y = car.y, layer.w = car.w, layer.h = car.h;
    layer.revision = ++revisions_[std::size_t(LayerId::car)];
    // Its commands: the field's clip, the car's picture, the clip's end.
    const std::uint32_t at = layer.first + 1;
    Command& picture = list_.commands[at];
    const Box clip{list_.commands[layer.first].x, list_.commands[layer.first].y, list_.commands[layer.first].w,
                   list_.commands[layer.first].h};
    picture = withReach(pictureCommand(PictureId::car, car), pictureReach(car));
    const Box was = bounds_[at];
    bounds_[at] = intersect(grow(car, 1), intersect({0, 0, double(list_.deviceWidth), double(list_.deviceHeight)}, clip));
    changedAt(was, LayerId::car);
    changedAt(bounds_[at], LayerId::car);
}

void SceneDrawer::compare(const DisplayList& before, const std::vector<Box>& boundsBefore)
{
    changed_.clear();
    LayerId layer = LayerId::scene;
    const auto add = [this, &layer](const Box& b) { changedAt(b, layer); };
    for (std::uint32_t id = 0; id < std::uint32_t(LayerId::mapMarks); ++id) {
        layer = LayerId(id);
        const Layer& now = list_.layers[id];
        Layer& stored = list_.layers[id];
        if (first_) {
            stored.revision = revisions_[id] = 1;
            add({0, 0, double(list_.deviceWidth), double(list_.deviceHeight)});
            continue;
        }
        const Layer& then = before.layers[id];
        bool differs = false;
        if (now.count != then.count || now.keptIn != then.keptIn) {
            differs = true;
            // Where only texts between the same beginning and end differ (a caption that wraps
            // into more lines in another language), the commands between them changed, not the
            // whole layer; a clip among them clips what follows too, and then the whole changed.
            std::uint32_t head = 0, tail = 0;
            const auto same = [&](std::uint32_t i, std::uint32_t j) {
                return sameCommand(list_, list_.commands[now.first + i], before, before.commands[then.first + j]);
            };
            if (now.keptIn == then.keptIn) {
                const std::uint32_t shorter = std::min(now.count, then.count);
                while (head < shorter && same(head, head)) ++head;
                while (tail < shorter - head && same(now.count - 1 - tail, then.count - 1 - tail)) ++tail;
            }
            const auto clips = [](const DisplayList& l, const Layer& in, std::uint32_t from, std::uint32_t to) {
                for (std::uint32_t i = from; i < to; ++i)
                    if (const Op op = l.commands[in.first + i].op; op == Op::pushClip || op == Op::popClip) return true;
                return false;
            };
            if (clips(list_, now, head, now.count - tail) || clips(before, then, head, then.count - tail)) head = tail = 0;
            for (std::uint32_t i = head; i < then.count - tail; ++i) add(boundsBefore[then.first + i]);
            for (std::uint32_t i = head; i < now.count - tail; ++i) add(bounds_[now.first + i]);
        } else {
            for (std::uint32_t i = 0; i < now.count; ++i) {
                if (sameCommand(list_, list_.commands[now.first + i], before, before.commands[then.first + i]))
                    continue;
                differs = true;
                add(boundsBefore[then.first + i]);
                add(bounds_[now.first + i]);
            }
        }
        if (differs || now.x != then.x || now.y != then.y || now.w != then.w || now.h != then.h) ++revisions_[id];
        stored.revision = revisions_[id];
    }
    first_ = false;
    compareMarks(before.layers.empty() ||
                 list_.layer(LayerId::mapMarks).revision != before.layers[std::size_t(LayerId::mapMarks)].revision);
}

void SceneDrawer::compareMarks(bool anew)
{
    const auto add = [this](const Box& b) { changedAt(b, LayerId::mapMarks); };
    const Layer& marks = list_.layers[std::size_t(LayerId::mapMarks)];
    const Box inner{marks.x, marks.y, marks.w, marks.h};
    if (anew) {
        lastMark_ = Command{};
        add(inner);
        return;
    }
    for (const Command& c : list_.marks) {
        // A trail point on the device pixels of the point before changes nothing.
        const bool same = c.op == Op::fillRect && lastMark_.op == Op::fillRect && c.x == lastMark_.x && c.y == lastMark_.y &&
                          c.w == lastMark_.w && c.h == lastMark_.h && c.fill == lastMark_.fill;
        lastMark_ = c;
        if (same) continue;
        const Box b = MarkStream::bounds(c);
        add(intersect({inner.x + b.x, inner.y + b.y, b.w, b.h}, inner));
    }
}

void SceneDrawer::mergeMany()
{
    const auto isCar = [](const DeviceRect& r) { return r.layer == LayerId::car; };
    if (std::size_t(std::count_if(changed_.begin(), changed_.end(), std::not_fn(isCar))) <= manyChanged) return;
    // Painting many small areas one after another costs more than their bounding box once. The
    // box is the marks' only where all of it is marks, so a host that skips marks changing no
    // pixel skips no other change with them.
    int left = INT32_MAX, top = INT32_MAX, right = INT32_MIN, bottom = INT32_MIN;
    LayerId layer = LayerId::mapMarks;
    for (const DeviceRect& r : changed_) {
        if (isCar(r)) continue;
        left = std::min(left, r.x), top = std::min(top, r.y);
        right = std::max(right, r.x + r.w), bottom = std::max(bottom, r.y + r.h);
        if (r.layer != LayerId::mapMarks) layer = LayerId::scene;
    }
    std::erase_if(changed_, std::not_fn(isCar));
    changed_.insert(changed_.begin(), DeviceRect{left, top, right - left, bottom - top, layer});
}

}  // namespace zelvora::draw
