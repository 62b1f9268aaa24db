// One frame's drawing recorded as compositor operations before any pixel is
// touched. A frame whose list equals the last one's costs no compositing and
// no present; one that differs a little is redrawn only in the boxes where
// its operations differ.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/detail/FrameBuffer.h"

namespace engine::detail {

class DrawList {
public:
    using Box = FrameBuffer::Box;
    using Tint = FrameBuffer::Tint;

    // The same operations as FrameBuffer's, kept for later.
    void Clear(uint32_t argb);
    void Fill(Box box, Tint colour);
    void Draw(const Texture& texture, Box src, int x, int y, Tint tint);
    void DrawScaled(const Texture& texture, Box src, Box dst, bool flipX, bool flipY, Tint tint);
    void DrawMapped(const Texture& texture, const FrameBuffer::Mapping& mapping, Box bounds,
                    Tint tint);

    size_t size() const { return _ops.size(); }
    // Runs the operations that reach into the frame's clip.
    void Replay(FrameBuffer& frame) const;
    // Boxes of a `width` x `height` frame that hold every pixel this list draws
    // differently from `last`: empty when the lists are equal, the whole frame
    // when most of it changed.
    std::vector<Box> ChangedSince(const DrawList& last, int width, int height) const;

private:
    struct Op {
        enum class Kind : uint8_t { Clear, Fill, Draw, DrawScaled, DrawMapped };
        Kind kind = Kind::Clear;
        const Texture* texture = nullptr;
        uint64_t serial = 0;  // the texture's, so a freed and reused address is not taken as equal
        Box src;
        Box bounds;  // every pixel the operation may touch
        Tint tint;
        bool flipX = false, flipY = false;
        FrameBuffer::Mapping mapping;

        bool operator==(const Op& o) const;
    };
    void Add(Op op);
    static Op Textured(Op::Kind kind, const Texture& texture, Box src, Box bounds, Tint tint);

    std::vector<Op> _ops;
};

}  // namespace engine::detail
