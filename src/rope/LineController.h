#pragma once
// Draws the rope through the live positions of the published points (anchor, bend points, hand), so it
// follows the hand and moving bend points every frame, and runs the rope's end-of-stage processes.
// Once the goal or fail process has begun the rope is frozen: it keeps its shape and takes no new points.
//
// The rope's look is the stage's: the line renderer's authored width, corner and cap vertices and outline
// stay as written. What the stage leaves at the renderer's own defaults comes from the settings:
//     "rope": { "width": 0.12, "cornerVertices": 8, "capVertices": 8, "outlineWidth": 0.018 }
// The outline is a darker shade of the rope's colour, so a bend reads as a bend on any background.
//
// A stage may give the rope a soft shadow: `_shadow`, a second line renderer (drawn under the rope but above
// the stage's objects) that follows the rope a little down and to the right. The rope passes over pallets
// and other low obstacles, and the shadow is what makes it read as lying on top of them.

#include "platform/CancellationToken.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Task.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

class GameObject;
class LineRenderer;
class LineCollision;
class LineRenderingManager;
class MoveVibrationManager;

class LineController : public Component {
public:
    // Settings fallbacks: about 12 pixels wide on a 720-pixel-wide screen at the stage's camera size.
    static constexpr float DefaultRopeWidth = 0.12f;
    static constexpr int DefaultCornerVertices = 8;
    static constexpr float DefaultOutlineWidth = 0.018f;
    // How dark the outline is against the rope's colour.
    static constexpr float OutlineShade = 0.55f;
    static constexpr float PullBackSpeed = 15.0f;  // world units per second
    static constexpr float ArrivalDistance = 0.05f;
    static constexpr int PauseAfterSegmentMs = 100;
    // A bend point this far from where the reel-in left it is being moved by something else (a gimmick).
    static constexpr float MovedElsewhereDistance = 1e-3f;
    // Where the shadow falls from the rope, world units (light from the top left, as in the sprites).
    static constexpr float ShadowOffsetX = 0.08f;
    static constexpr float ShadowOffsetY = -0.1f;

    void Reflect(Fields& f) override;
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void Initialize(MoveVibrationManager* moveVibrationManager);
    // Takes a new point list, adopted at the next update (a later call before then replaces it).
    void SetUpLine(const std::vector<Ref<GameObject>>& points);
    // The drawn positions (none without a line renderer), until the line next changes.
    const std::vector<Vec3>& GetPositions() const;
    // Drawn positions are counted as they take other values. Whatever mirrors the rope's shape remembers
    // LatestPositionChange() and asks what changed after it: the lowest and highest index changed since
    // then, nothing when none has (mostly only the hand's end, asked for once a frame).
    uint64_t LatestPositionChange() const { return _latestPositionChange; }
    std::optional<std::pair<int, int>> PositionsChangedSince(uint64_t seen) const;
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
    // Only the points that moved since they were last drawn (mostly just the hand) are drawn again.
    void DrawThroughPoints();
    // Every point but the rope's free end (the last: the hand, or the end being reeled in) is watched, so
    // a draw looks at the bends only on frames where one of them, or an object above one, has moved. The
    // free end moves nearly every frame while the finger drags: a watch on it would fire every frame.
    void WatchBends(bool watch);
    // Drops the free end; the point before it becomes the free end and is no longer watched.
    void DropFreeEnd();
    // Draws position `index` of the rope and its shadow (if any), noting the change when there is one.
    void WritePosition(LineRenderer& line, LineRenderer* shadow, int index, Vec3 position);
    // The shadow takes the rope's positions, shifted by the shadow offset.
    void FollowWithShadow();
    void ApplyDefaultLook(LineRenderer& line) const;
    // Moves the rope's end at `index` to `target`, dragging `moving` along unless something else moves it.
    Task<void> ReelInSegment(int index, GameObject& moving, GameObject& target, Vec3 startPosition,
                             CancellationToken token);

    Ref<LineRenderingManager> _lineRenderingManager;
    Ref<LineCollision> _lineCollision;
    Ref<LineRenderer> _lineRenderer;
    Ref<LineRenderer> _shadow;
    Ref<MoveVibrationManager> _moveVibrationManager;
    std::vector<Ref<GameObject>> _points;
    // The list waiting to be adopted; after adoption it keeps the old one, whose storage the next list reuses.
    std::vector<Ref<GameObject>> _setPoints;
    // What each drawn position was taken from: a point whose transform version is unchanged is where it was.
    struct DrawnPoint {
        const GameObject* object = nullptr;
        uint64_t transformVersion = 0;
    };
    std::vector<DrawnPoint> _drawn;
    // What the last draw saw: the watched placement count and the number of positions drawn. With both
    // unchanged, every bend is where it was drawn. `_bendsDrawn` is false until a draw looked at all.
    uint64_t _bendMovesDrawn = 0;
    int _countDrawn = 0;
    bool _bendsDrawn = false;
    std::vector<uint64_t> _positionChanges;  // the count when each drawn position last changed
    uint64_t _latestPositionChange = 0;
    // The indices changed since the count was _changedAfter (a span begins with each draw).
    uint64_t _changedAfter = 0;
    int _changedLow = 0, _changedHigh = -1;
};
