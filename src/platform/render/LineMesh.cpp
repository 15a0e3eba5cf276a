#include "platform/render/LineMesh.h"

#include <algorithm>
#include <cmath>

namespace {

// Half the soft edge: the line fades out over 1.3 pixels centred on its nominal edge, which reads as
// anti-aliased on every renderer, the software one included.
constexpr float Feather = 0.65f;
// A join never needs more than one step per few degrees, however many corner vertices are asked for.
constexpr float MinStepRadians = 4.f * Math::DegToRad;

SDL_Color ToSdl(Color color, float alpha) {
    auto byte = [](float v) { return static_cast<Uint8>(std::lround(Math::Clamp01(v) * 255.f)); };
    return {byte(color.r), byte(color.g), byte(color.b), byte(color.a * alpha)};
}

Vec2 Turn(Vec2 v, float radians) {
    float c = std::cos(radians), s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// The cross-section of the line at one point: solid out to `core`, fading to nothing at `outer`.
struct Section {
    Vec2 at;
    float core = 0, outer = 0;
    SDL_Color solid{}, clear{};
};

class MeshWriter {
public:
    explicit MeshWriter(std::vector<SDL_Vertex>& out) : _out(out) {}

    void Triangle(Vec2 a, SDL_Color ca, Vec2 b, SDL_Color cb, Vec2 c, SDL_Color cc) {
        _out.push_back({{a.x, a.y}, ca, {0, 0}});
        _out.push_back({{b.x, b.y}, cb, {0, 0}});
        _out.push_back({{c.x, c.y}, cc, {0, 0}});
    }
    void Quad(Vec2 a, SDL_Color ca, Vec2 b, SDL_Color cb, Vec2 c, SDL_Color cc, Vec2 d, SDL_Color cd) {
        Triangle(a, ca, b, cb, c, cc);
        Triangle(a, ca, c, cc, d, cd);
    }

    // A straight piece between two cross-sections along normal `n`.
    void Band(const Section& a, const Section& b, Vec2 n) {
        Quad(a.at + n * a.core, a.solid, b.at + n * b.core, b.solid, b.at - n * b.core, b.solid, a.at - n * a.core,
             a.solid);
        for (float side : {1.f, -1.f}) {
            Vec2 m = n * side;
            Quad(a.at + m * a.core, a.solid, b.at + m * b.core, b.solid, b.at + m * b.outer, b.clear,
                 a.at + m * a.outer, a.clear);
        }
    }

    // A round piece around the section's point, from direction `from` turning by `sweep` radians.
    void Fan(const Section& s, Vec2 from, float sweep, int steps) {
        Vec2 previous = from;
        for (int i = 1; i <= steps; ++i) {
            Vec2 next = Turn(from, sweep * static_cast<float>(i) / static_cast<float>(steps));
            Triangle(s.at, s.solid, s.at + previous * s.core, s.solid, s.at + next * s.core, s.solid);
            Quad(s.at + previous * s.core, s.solid, s.at + next * s.core, s.solid, s.at + next * s.outer, s.clear,
                 s.at + previous * s.outer, s.clear);
            previous = next;
        }
    }

    // A flat end: only the soft edge beyond the end, `outward` pointing away from the line.
    void FlatEnd(const Section& s, Vec2 n, Vec2 outward) {
        Vec2 edge = outward * (s.outer - s.core);
        Quad(s.at + n * s.core, s.solid, s.at - n * s.core, s.solid, s.at - n * s.core + edge, s.clear,
             s.at + n * s.core + edge, s.clear);
    }

private:
    std::vector<SDL_Vertex>& _out;
};

std::vector<Vec2> WithoutRepeats(const std::vector<Vec2>& points) {
    std::vector<Vec2> kept;
    kept.reserve(points.size());
    for (Vec2 p : points)
        if (kept.empty() || (p - kept.back()).SquaredLength() > 1e-4f) kept.push_back(p);
    return kept;
}

int StepsFor(float sweep, int wanted) {
    int byAngle = static_cast<int>(std::ceil(std::abs(sweep) / MinStepRadians));
    return std::max(1, std::min(wanted, byAngle));
}

}  // namespace

namespace LineMesh {

void Build(const std::vector<Vec2>& input, const LineStyle& style, std::vector<SDL_Vertex>& out) {
    std::vector<Vec2> points = WithoutRepeats(input);
    if (points.empty()) return;

    std::vector<float> along(points.size(), 0.f);
    for (size_t i = 1; i < points.size(); ++i) along[i] = along[i - 1] + Vec2::Distance(points[i - 1], points[i]);
    float total = along.back();

    auto sectionAt = [&](size_t i) {
        float t = total > 0 ? along[i] / total : 0.f;
        float half = Math::Lerp(style.startWidthPixels, style.endWidthPixels, t) / 2.f;
        // Lines thinner than the soft edge fade instead of vanishing.
        float alpha = std::min(1.f, half / Feather);
        Color color = Color::Lerp(style.startColor, style.endColor, t);
        Section s;
        s.at = points[i];
        s.core = std::max(half - Feather, 0.f);
        s.outer = s.core + 2 * Feather;
        s.solid = ToSdl(color, alpha);
        s.clear = ToSdl(color, 0.f);
        return s;
    };

    MeshWriter mesh(out);
    if (points.size() == 1) {
        if (style.capVertices > 0)
            mesh.Fan(sectionAt(0), {1, 0}, 2 * Math::Pi, StepsFor(2 * Math::Pi, 4 * style.capVertices));
        return;
    }

    std::vector<Vec2> normals;
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        Vec2 d = (points[i + 1] - points[i]).Normalized();
        normals.push_back({-d.y, d.x});
    }
    for (size_t i = 0; i + 1 < points.size(); ++i) mesh.Band(sectionAt(i), sectionAt(i + 1), normals[i]);

    // Joins fill the wedge on the outer side of each bend.
    for (size_t i = 1; i + 1 < points.size(); ++i) {
        Vec2 a = normals[i - 1], b = normals[i];
        float turn = Vec2::Cross(a, b);
        float side = turn > 0 ? -1.f : 1.f;
        Vec2 from = a * side, to = b * side;
        float sweep = std::atan2(Vec2::Cross(from, to), Vec2::Dot(from, to));
        if (std::abs(sweep) < 1e-4f) continue;
        int steps = style.cornerVertices > 0 ? StepsFor(sweep, style.cornerVertices) : 1;
        mesh.Fan(sectionAt(i), from, sweep, steps);
    }

    Section first = sectionAt(0), last = sectionAt(points.size() - 1);
    Vec2 n0 = normals.front(), n1 = normals.back();
    if (style.capVertices > 0) {
        mesh.Fan(first, n0, Math::Pi, StepsFor(Math::Pi, std::max(2, style.capVertices)));
        mesh.Fan(last, n1, -Math::Pi, StepsFor(Math::Pi, std::max(2, style.capVertices)));
    } else {
        mesh.FlatEnd(first, n0, {-n0.y, n0.x});
        mesh.FlatEnd(last, n1, {n1.y, -n1.x});
    }
}

}  // namespace LineMesh
