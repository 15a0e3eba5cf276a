#pragma once
// One stage button of the list: its number, a badge (cleared, not cleared, newest) and, while its stage
// is selectable, a tap that picks the stage (further taps are dropped for 5 s). A locked element is drawn
// faded.

#include "platform/Component.h"
#include "platform/Ref.h"

#include <string>

class Button;
class Image;
class Text;
class StageListView;

class StageElement : public Component {
public:
    void Reflect(Fields& f) override;
    void Start() override;

    void Initialize(StageListView* stageListView, std::string clearedSprite, std::string notClearedSprite,
                    std::string newestSprite);
    void SetElementData(int level, bool isCleared, bool isNewest);

    int Level() const { return _level; }
    bool IsCleared() const { return _isCleared; }
    const std::string& BadgeSprite() const;

    static constexpr float ClickWaitMs = 5000;

private:
    void ShowBadge(const std::string& sprite);

    Ref<Button> _button;
    Ref<Text> _text;
    Ref<Image> _clearBadgeImage;
    Ref<StageListView> _stageListView;
    int _level = 0;
    std::string _clearedSprite;
    std::string _notClearedSprite;
    std::string _newestSprite;
    bool _isCleared = false;
};
