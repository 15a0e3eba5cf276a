/*
 * Lets content set indexSeceneMain under exactly that spelling; the default is 0.
 */
#include "game/GameSetting.h"

#include "platform/Fields.h"

void GameSetting::Reflect(Fields& f) {
    f("indexSeceneMain", indexSeceneMain);
}
