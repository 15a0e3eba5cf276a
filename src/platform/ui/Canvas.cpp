#include "platform/ui/Canvas.h"

#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/Widget.h"

namespace {
// Only an order: which of two canvases was created first, across every engine.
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

Canvas::Canvas() : _creationIndex(g_nextCreationIndex++) {}

void Canvas::JoinSystems(Engine& engine) {
    _ui = engine.GetSystem<UiSystem>();
    if (_ui) _ui->AddCanvas(*this);
}

void Canvas::LeaveSystems(Engine&) {
    if (_ui) _ui->RemoveCanvas(*this);
    _ui = nullptr;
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
