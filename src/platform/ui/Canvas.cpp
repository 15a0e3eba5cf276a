#include "platform/ui/Canvas.h"

#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/ui/Widget.h"

#include <algorithm>

namespace {
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> canvases;
    return canvases;
}
uint64_t g_nextCreationIndex = 0;

// Depth first: an object's widgets, then its children in order; a nested canvas draws itself.
void Collect(const GameObject& object, bool isRoot, std::vector<Widget*>& out) {
    if (!object.ActiveInHierarchy()) return;
    if (!isRoot && object.GetComponent<Canvas>()) return;
    for (Widget* widget : object.GetComponents<Widget>())
        if (widget->IsActiveAndEnabled()) out.push_back(widget);
    for (int i = 0; i < object.ChildCount(); ++i) Collect(*object.Child(i), false, out);
}
}  // namespace

Canvas::Canvas() : _creationIndex(g_nextCreationIndex++) {
    Registry().push_back(this);
}

Canvas::~Canvas() {
    auto& all = Registry();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void Canvas::Reflect(Fields& f) {
    f("_sortingOrder", _sortingOrder);
}

std::vector<Widget*> Canvas::WidgetsInDrawOrder() const {
    std::vector<Widget*> widgets;
    Collect(Object(), true, widgets);
    return widgets;
}

void Canvas::Draw(Painter& painter) {
    for (Widget* widget : WidgetsInDrawOrder()) widget->Draw(painter);
}

std::vector<Canvas*> Canvas::ActiveInDrawOrder() {
    std::vector<Canvas*> active;
    for (Canvas* canvas : Registry()) {
        if (canvas->IsDestroyed() || !canvas->IsActiveAndEnabled()) continue;
        const Scene* scene = canvas->Object().GetScene();
        if (scene && !scene->IsAssetScene()) active.push_back(canvas);
    }
    std::sort(active.begin(), active.end(), [](const Canvas* a, const Canvas* b) {
        if (a->_sortingOrder != b->_sortingOrder) return a->_sortingOrder < b->_sortingOrder;
        return a->_creationIndex < b->_creationIndex;
    });
    return active;
}
