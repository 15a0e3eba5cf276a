/*
 * Polls the save store every frame and shows a label for a limited time when a write failure first
 * appears. _wasFailing turns the lasting failure state into a single start event, and _shownFor
 * measures how long the label has been up.
 */
#include "screens/SaveFailureNotice.h"

#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/PreferenceStore.h"
#include "platform/SaveDatabase.h"
#include "platform/Time.h"

void SaveFailureNotice::Reflect(Fields& f) {
    f("_label", _label);
    f("_showSeconds", _showSeconds);
}

void SaveFailureNotice::Update() {
    GameObject* label = _label.Get();
    if (!label) return;
    SaveDatabase* save = SaveDatabase::Find(GetEngine());
    // A store that is absent or not open counts as not failing, which also re-arms the notice.
    bool failing = save && save->IsOpen() && save->Prefs().LastWriteFailed();
    // Once per run of failures: a disk that stays full must not keep the line up for good.
    if (failing && !_wasFailing) {
        _shownFor = 0.0f;
        label->SetActive(true);
    }
    _wasFailing = failing;
    if (!label->ActiveSelf()) return;
    _shownFor += Time::UnscaledDeltaTime();
    if (_shownFor >= _showSeconds) label->SetActive(false);
}

bool SaveFailureNotice::IsShown() const {
    GameObject* label = _label.Get();
    return label && label->ActiveInHierarchy();
}
