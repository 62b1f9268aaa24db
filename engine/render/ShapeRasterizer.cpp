/*
 * Turns a shape definition into pixels by measuring the signed distance from each pixel centre to
 * the shape's edge and changing it into coverage. Rasterize sizes the image to hold the turned
 * shape, maps each pixel back into the unturned frame and asks Distance there. Polygons go
 * straight to PolygonDistance, so their corners are worked out once for the image and not once a
 * pixel.
 */
#include "engine/render/ShapeRasterizer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

float Ellipse(Vector2 p, Vector2 r) {
    // A flat ellipse gets a huge distance, so no pixel is covered.
    if (r.x <= 0 || r.y <= 0) return 1e9f;
    // Inigo Quilez's first-order ellipse distance: exact on circles, close enough
    // elsewhere for a one-pixel edge.
    Vector2 pr{p.x / r.x, p.y / r.y};
    Vector2 prr{p.x / (r.x * r.x), p.y / (r.y * r.y)};
    float k0 = pr.magnitude();
    float k1 = prr.magnitude();
    // At the centre the quotient below would be 0 over 0; the nearest edge is the smaller radius
    // away.
    if (k1 < 1e-6f) return -std::min(r.x, r.y);
    // On a circle of radius 10 with p 5 from the centre, k0 is 0.5 and k1 is 0.05, which gives -5.
    return k0 * (k0 - 1.0f) / k1;
}

float RoundedBox(Vector2 p, Vector2 half, float radius) {
    radius = std::clamp(radius, 0.0f, std::min(half.x, half.y));
    // Measured from a box shrunk by the radius, which is taken off again at the end to round the
    // corners. With half 10 by 5, radius 2 and p at (12, 0), q is (4, -3) and the result 4 - 2 =
    // 2.
    Vector2 q{std::fabs(p.x) - (half.x - radius), std::fabs(p.y) - (half.y - radius)};
    Vector2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
    return outside.magnitude() + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float PolygonDistance(const std::vector<Vector2>& v, Vector2 p) {
    if (v.size() < 3) return 1e9f;
    float d = Vector2::Dot(p - v[0], p - v[0]);
    float s = 1.0f;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        Vector2 e = v[j] - v[i];
        Vector2 w = p - v[i];
        // The clamp keeps the nearest point on the edge itself, and the small floor avoids
        // dividing by zero when two corners coincide.
        float t = std::clamp(Vector2::Dot(w, e) / std::max(Vector2::Dot(e, e), 1e-9f), 0.0f, 1.0f);
        Vector2 b = w - e * t;
        d = std::min(d, Vector2::Dot(b, b));
        bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        // Each edge crossed level with p flips the sign, so an odd number of crossings means
        // inside, for concave outlines too.
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

std::vector<Vector2> PolygonCorners(const Sprite::ShapeDef& shape, Vector2 half) {
    std::vector<Vector2> out;
    if (!shape.points.empty()) {
        // Points are fractions of the full box from its centre: 0.5 with a half width of 20 gives
        // 20, the box's edge.
        for (Vector2 p : shape.points) out.push_back({p.x * half.x * 2, p.y * half.y * 2});
        return out;
    }
    int n = std::max(3, shape.sides);
    for (int i = 0; i < n; ++i) {
        // The first corner is at the top and the rest follow counter-clockwise: three sides give
        // 90, 210 and 330 degrees.
        float a = (90.0f + 360.0f * static_cast<float>(i) / static_cast<float>(n)) * Deg2Rad;
        out.push_back({Mathf::Cos(a) * half.x, Mathf::Sin(a) * half.y});
    }
    return out;
}

}  // namespace

float ShapeRasterizer::Distance(const Sprite::ShapeDef& shape, Vector2 p, Vector2 half,
                                float pixelsPerUnit) {
    switch (shape.shape) {
        case Sprite::Shape::Circle:
            return Ellipse(p, half);
        case Sprite::Shape::RoundedRectangle:
            return RoundedBox(p, half, shape.cornerRadius * pixelsPerUnit);
        case Sprite::Shape::Ring: {
            float t = std::max(1.0f, shape.thickness * pixelsPerUnit);
            // The band lies inside the outline: with t at 4 the distance is 0 on the outer edge,
            // -2 in the middle and 0 again 4 pixels in.
            return std::fabs(Ellipse(p, half) + t * 0.5f) - t * 0.5f;
        }
        case Sprite::Shape::Polygon:
            return PolygonDistance(PolygonCorners(shape, half), p);
        case Sprite::Shape::Rectangle:
        case Sprite::Shape::None:
            break;
    }
    return RoundedBox(p, half, 0.0f);
}

PixelImage ShapeRasterizer::Rasterize(const Sprite::ShapeDef& shape, int width, int height,
                                      float pixelsPerUnit) {
    return Rasterize(shape, width, height, pixelsPerUnit, Look{});
}

PixelImage ShapeRasterizer::Rasterize(const Sprite::ShapeDef& shape, int width, int height,
                                      float pixelsPerUnit, const Look& look) {
    width = std::max(1, width);
    height = std::max(1, height);
    float c = Mathf::Cos(look.degrees * Deg2Rad), s = Mathf::Sin(look.degrees * Deg2Rad);
    PixelImage image;
    // The small allowance keeps rounding noise in the sine and cosine from adding an empty column
    // at quarter turns.
    image.width = std::max(
        1, static_cast<int>(std::ceil(std::fabs(width * c) + std::fabs(height * s) - 1e-3f)));
    image.height = std::max(
        1, static_cast<int>(std::ceil(std::fabs(width * s) + std::fabs(height * c) - 1e-3f)));
    image.pixels.assign(static_cast<size_t>(image.width) * image.height, 0u);
    Vector2 half{width * 0.5f, height * 0.5f};
    Vector2 box{image.width * 0.5f, image.height * 0.5f};
    std::vector<Vector2> corners;
    if (shape.shape == Sprite::Shape::Polygon) corners = PolygonCorners(shape, half);
    const uint32_t rgb = look.rgba & 0x00FFFFFFu;
    const float alpha = static_cast<float>(look.rgba >> 24);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            // Pixel centres, y up, turned back into the shape's own frame.
            Vector2 q{x + 0.5f - box.x, box.y - (y + 0.5f)};
            Vector2 p{q.x * c + q.y * s, -q.x * s + q.y * c};
            // Undone after the turn, so on screen the shape is mirrored first and then turned.
            if (look.flipX) p.x = -p.x;
            if (look.flipY) p.y = -p.y;
            float d = shape.shape == Sprite::Shape::Polygon
                          ? PolygonDistance(corners, p)
                          : Distance(shape, p, half, pixelsPerUnit);
            // The edge itself gets 0.5; half a pixel inside is full and half a pixel outside is
            // empty.
            float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
            uint32_t a = static_cast<uint32_t>(std::lround(coverage * alpha));
            image.pixels[static_cast<size_t>(y) * image.width + x] = a ? (a << 24) | rgb : 0u;
        }
    }
    return image;
}

}  // namespace engine
