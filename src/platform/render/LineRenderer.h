#pragma once
// Draws a line through its positions (world space, or the object's local space with _useWorldSpace off),
// with widths and colours blended from start to end along its length, rounded joins and caps. An outline
// ("_outlineWidth" world units on each side, "_outlineColor") is drawn under the line when its width is
// above 0.

#include "platform/render/Drawable.h"

#include <vector>

struct SDL_Vertex;  // the triangles handed to the painter; only the implementation sees SDL

class LineRenderer : public Drawable {
public:
    // The look of a line whose content sets nothing.
    static constexpr float DefaultWidth = 0.1f;
    static constexpr int DefaultCornerVertices = 4;
    static constexpr int DefaultCapVertices = 4;

    LineRenderer();
    ~LineRenderer() override;

    void Reflect(Fields& f) override;
    void Draw(Painter& painter, const WorldView& view) override;

    int PositionCount() const { return static_cast<int>(_positions.size()); }
    // Grows with copies of the last position (or the origin) or drops the tail.
    void SetPositionCount(int count);
    Vec3 GetPosition(int index) const { return _positions.at(index); }
    void SetPosition(int index, Vec3 position) { _positions.at(index) = position; }
    const std::vector<Vec3>& Positions() const { return _positions; }
    void SetPositions(std::vector<Vec3> positions) { _positions = std::move(positions); }

    float StartWidth() const { return _startWidth; }
    void SetStartWidth(float width) { _startWidth = width; }
    float EndWidth() const { return _endWidth; }
    void SetEndWidth(float width) { _endWidth = width; }
    Color StartColor() const { return _startColor; }
    void SetStartColor(Color color) { _startColor = color; }
    Color EndColor() const { return _endColor; }
    void SetEndColor(Color color) { _endColor = color; }
    int CornerVertices() const { return _cornerVertices; }
    void SetCornerVertices(int count) { _cornerVertices = count; }
    int CapVertices() const { return _capVertices; }
    void SetCapVertices(int count) { _capVertices = count; }
    float OutlineWidth() const { return _outlineWidth; }
    void SetOutlineWidth(float width) { _outlineWidth = width; }
    Color OutlineColor() const { return _outlineColor; }
    void SetOutlineColor(Color color) { _outlineColor = color; }
    bool UseWorldSpace() const { return _useWorldSpace; }
    void SetUseWorldSpace(bool world) { _useWorldSpace = world; }

private:
    std::vector<Vec3> _positions;
    float _startWidth = DefaultWidth;
    float _endWidth = DefaultWidth;
    Color _startColor;
    Color _endColor;
    int _cornerVertices = DefaultCornerVertices;
    int _capVertices = DefaultCapVertices;
    float _outlineWidth = 0;
    Color _outlineColor;
    bool _useWorldSpace = true;
    std::vector<Vec2> _pixels;          // reused every frame
    std::vector<SDL_Vertex> _vertices;  // reused every frame
};
