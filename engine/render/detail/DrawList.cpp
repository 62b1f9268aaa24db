/*
 * Records a frame's drawing operations in order, replays them into a frame buffer, and compares
 * two recordings to find which parts of the screen differ. Each drawing call becomes one Op whose
 * bounds say where it lands; Replay() uses them to skip work outside the clip, and ChangedSince()
 * to build the boxes to redraw. Textures are held by pointer, so they must live until the last
 * Replay(), while comparison uses only the serial copied at recording.
 */
#include "engine/render/detail/DrawList.h"

#include <algorithm>

namespace engine::detail {

namespace {

// More boxes than this are merged into one; the redraw walks the list once per box.
constexpr size_t kMaxBoxes = 8;

bool operator==(const FrameBuffer::Box& a, const FrameBuffer::Box& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

bool operator==(const FrameBuffer::Tint& a, const FrameBuffer::Tint& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// Floats are compared exactly: the smallest difference counts as a change, which costs a redraw
// but never leaves an old picture standing.
bool operator==(const Matrix2D& a, const Matrix2D& b) {
    return a.a == b.a && a.b == b.b && a.c == b.c && a.d == b.d && a.tx == b.tx && a.ty == b.ty;
}

bool operator==(const FrameBuffer::Mapping& a, const FrameBuffer::Mapping& b) {
    return a.screenToLocal == b.screenToLocal && a.x == b.x && a.y == b.y && a.width == b.width &&
           a.height == b.height && a.u0 == b.u0 && a.v0 == b.v0 && a.u1 == b.u1 && a.v1 == b.v1 &&
           a.flipX == b.flipX && a.flipY == b.flipY && a.sector == b.sector && a.start == b.start &&
           a.sweep == b.sweep;
}

// The smallest box around both, which may cover pixels that lie in neither.
FrameBuffer::Box Union(const FrameBuffer::Box& a, const FrameBuffer::Box& b) {
    int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    int x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

// Shared edges count: a box at x 0 of width 10 touches one starting at x 10.
bool Touch(const FrameBuffer::Box& a, const FrameBuffer::Box& b) {
    return a.x <= b.x + b.width && b.x <= a.x + a.width && a.y <= b.y + b.height &&
           b.y <= a.y + a.height;
}

int64_t Area(const FrameBuffer::Box& b) {
    return static_cast<int64_t>(b.width) * b.height;
}

// Adds `box` to `boxes`, merging every box it touches into it.
void AddBox(std::vector<FrameBuffer::Box>& boxes, FrameBuffer::Box box) {
    if (box.width <= 0 || box.height <= 0) return;
    // A grown box may reach boxes already passed over, so the search restarts after each merge.
    // With 0..10 and 20..30 in the list, adding 10..20 in the same rows leaves the single box
    // 0..30. No two boxes in the list touch afterwards, and each merge removes one, so the loop
    // ends.
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < boxes.size(); ++i) {
            if (!Touch(boxes[i], box)) continue;
            box = Union(boxes[i], box);
            boxes.erase(boxes.begin() + static_cast<long>(i));
            merged = true;
            break;
        }
    }
    boxes.push_back(box);
}

}  // namespace

// Compares just the fields that the kind uses. The serial stands for the texture, so a changed
// picture must carry a new serial to be noticed.
bool DrawList::Op::operator==(const Op& o) const {
    if (kind != o.kind || serial != o.serial || !(bounds == o.bounds) || !(tint == o.tint))
        return false;
    switch (kind) {
        case Kind::Clear:
        case Kind::Fill:
            return true;
        case Kind::Draw:
            return src == o.src;
        case Kind::DrawScaled:
            return src == o.src && flipX == o.flipX && flipY == o.flipY;
        case Kind::DrawMapped:
            return mapping == o.mapping;
    }
    return false;
}

void DrawList::Add(Op op) {
    _ops.push_back(op);
}

void DrawList::Clear(uint32_t argb) {
    Op op;
    op.kind = Op::Kind::Clear;
    // Reaches from -2^24 to 2^24 on both axes, enough to cover a frame of any practical size while
    // x + width still fits an int.
    op.bounds = {-(1 << 24), -(1 << 24), 1 << 25, 1 << 25};
    // The given alpha is dropped: 0xFF204060 is kept as 32, 64, 96 and packed again as 0x204060 in
    // Replay().
    op.tint = {argb >> 16 & 0xFFu, argb >> 8 & 0xFFu, argb & 0xFFu, 255};
    Add(op);
}

void DrawList::Fill(Box box, Tint colour) {
    Op op;
    op.kind = Op::Kind::Fill;
    op.bounds = box;
    op.tint = colour;
    Add(op);
}

void DrawList::Draw(const Texture& texture, Box src, int x, int y, Tint tint) {
    // Drawn at its own size, so the bounds take their width and height from `src`.
    Add(Textured(Op::Kind::Draw, texture, src, {x, y, src.width, src.height}, tint));
}

void DrawList::DrawScaled(const Texture& texture, Box src, Box dst, bool flipX, bool flipY,
                          Tint tint) {
    Op op = Textured(Op::Kind::DrawScaled, texture, src, dst, tint);
    op.flipX = flipX;
    op.flipY = flipY;
    Add(op);
}

void DrawList::DrawMapped(const Texture& texture, const FrameBuffer::Mapping& mapping, Box bounds,
                          Tint tint) {
    Op op = Textured(Op::Kind::DrawMapped, texture, {}, bounds, tint);
    op.mapping = mapping;
    Add(op);
}

DrawList::Op DrawList::Textured(Op::Kind kind, const Texture& texture, Box src, Box bounds,
                                Tint tint) {
    Op op;
    op.kind = kind;
    op.texture = &texture;
    op.serial = texture.serial;
    op.src = src;
    op.bounds = bounds;
    op.tint = tint;
    return op;
}

void DrawList::Replay(FrameBuffer& frame) const {
    const Box clip = frame.clip();
    for (const Op& op : _ops) {
        // Skipping is decided per operation; the rest keep their recorded order, since later ones
        // draw over earlier ones.
        if (FrameBuffer::Intersect(op.bounds, clip).width == 0) continue;
        switch (op.kind) {
            case Op::Kind::Clear:
                frame.Clear(op.tint.r << 16 | op.tint.g << 8 | op.tint.b);
                break;
            case Op::Kind::Fill:
                frame.Fill(op.bounds, op.tint);
                break;
            case Op::Kind::Draw:
                frame.Draw(*op.texture, op.src, op.bounds.x, op.bounds.y, op.tint);
                break;
            case Op::Kind::DrawScaled:
                frame.DrawScaled(*op.texture, op.src, op.bounds, op.flipX, op.flipY, op.tint);
                break;
            case Op::Kind::DrawMapped:
                frame.DrawMapped(*op.texture, op.mapping, op.bounds, op.tint);
                break;
        }
    }
}

// Strips the equal operations from both ends of the two lists and boxes what remains. Inserting P
// into A, B, C to get A, P, B, C leaves front 1 and back 2, so only P's bounds are returned. Equal
// lists give no boxes.
std::vector<DrawList::Box> DrawList::ChangedSince(const DrawList& last, int width,
                                                  int height) const {
    const std::vector<Op>& a = last._ops;
    const std::vector<Op>& b = _ops;
    size_t front = 0;
    while (front < a.size() && front < b.size() && a[front] == b[front]) ++front;
    size_t back = 0;
    // Stopping at `front` keeps an operation from being matched from both ends. For A, B against
    // A, B, B, front is 2; without the limit back would reach 1 and put aEnd before front.
    while (back < a.size() - front && back < b.size() - front &&
           a[a.size() - 1 - back] == b[b.size() - 1 - back])
        ++back;
    // What lies between the equal ends: pairs where the counts agree (a moved
    // sprite), everything there where operations came or went (a particle).
    size_t aEnd = a.size() - back, bEnd = b.size() - back;
    std::vector<Box> boxes;
    const Box frame{0, 0, width, height};
    // Cut to the frame first, so operations wholly off screen add nothing and a changed Clear
    // yields the whole frame.
    auto add = [&](const Op& op) { AddBox(boxes, FrameBuffer::Intersect(op.bounds, frame)); };
    if (aEnd - front == bEnd - front) {
        for (size_t i = front; i < aEnd; ++i)
            if (!(a[i] == b[i])) {
                // Both places are needed: the old one to uncover what was beneath, the new one to
                // show the operation.
                add(a[i]);
                add(b[i]);
            }
    } else {
        for (size_t i = front; i < aEnd; ++i) add(a[i]);
        for (size_t i = front; i < bEnd; ++i) add(b[i]);
    }
    int64_t area = 0;
    for (const Box& box : boxes) area += Area(box);
    // Boxes in the list never overlap, so the sum counts no pixel twice. In a 100 x 100 frame,
    // 5001 changed pixels already return the full frame, while 5000 in up to eight boxes do not.
    if (boxes.size() > kMaxBoxes || area * 2 > Area(frame)) return {frame};
    return boxes;
}

}  // namespace engine::detail
