#pragma once
// Draws the rope through the live positions of the published points (anchor, bend points, hand), so it
// follows the hand and moving bend points every frame, and runs the rope's end-of-stage processes.
// Once the goal or fail process has begun the rope is frozen: it keeps its shape and takes no new points.

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Task.h"

#include <vector>

class GameObject;
class LineRenderer;
class LineCollision;
class LineRenderingManager;
class MoveVibrationManager;

class LineController : public Component {
public:
    static constexpr int CornerVertices = 50;
    static constexpr float RopeWidth = 0.08f;
    static constexpr float PullBackSpeed = 15.0f;  // world units per second
    static constexpr float ArrivalDistance = 0.05f;
    static constexpr int PauseAfterSegmentMs = 100;

    void Reflect(Fields& f) override;
    void Awake() override;
    void Update() override;

    void Initialize(MoveVibrationManager* moveVibrationManager);
    // Takes a new point list, adopted at the next update (a later call before then replaces it).
    void SetUpLine(std::vector<Ref<GameObject>> points);
    // A copy of the drawn positions.
    std::vector<Vec3> GetPositions() const;
    // Number of adopted points, 0 before the first adoption.
    int GetPointArrayLength() const { return static_cast<int>(_points.size()); }
    void SetRopeColor(Color color);
    bool IsCantDrawLine() const { return isCantDrawLine; }

    Task<void> StartGoalProcess(bool isAttachHand, bool isChangeAfterImage);
    Task<void> StartFailProcess();
    Task<void> DeleteAllCollision();
    // Reels the rope in from the hand end to the anchor, the hand riding on the moving end.
    Task<void> ReturnTheStretchedLineAsync();
    // The hand grows, then the rope disappears.
    Task<void> DoSizeUpActionAsync();

    bool isCantDrawLine = false;
    bool isWaitSetPoints = false;

private:
    void DrawThroughPoints();

    Ref<LineRenderingManager> _lineRenderingManager;
    Ref<LineCollision> _lineCollision;
    Ref<LineRenderer> _lineRenderer;
    Ref<MoveVibrationManager> _moveVibrationManager;
    std::vector<Ref<GameObject>> _points;
    std::vector<Ref<GameObject>> _setPoints;
};
