#pragma once
// A screen layer: the widgets below this object are laid out in reference pixels over the 720x1280 area
// and drawn after the world, canvases by `_sortingOrder` (higher on top; the later created wins a tie),
// widgets of one canvas in hierarchy order (later siblings and children on top). A canvas is listed with
// its engine's UiSystem while it is enabled in a live scene; the renderer draws that system's canvases.

#include "platform/Component.h"

#include <cstdint>
#include <vector>

class Painter;
class UiSystem;
class Widget;

class Canvas : public Component {
public:
    Canvas();
    void Reflect(Fields& f) override;

    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    uint64_t CreationIndex() const { return _creationIndex; }

    // The visible widgets of this canvas in drawing order (bottom first).
    std::vector<Widget*> WidgetsInDrawOrder() const;
    void Draw(Painter& painter);

private:
    void JoinSystems(Engine& engine) override;
    void LeaveSystems(Engine& engine) override;

    int _sortingOrder = 0;
    uint64_t _creationIndex;
    UiSystem* _ui = nullptr;  // the one it is listed with
};
