#pragma once
// One variant of a piece of furniture: its object in the room, its picture in the picker and its price.

#include "platform/Ref.h"

#include <string>

class Fields;
class GameObject;
class SpriteRenderer;

class TypeItem {
public:
    void Reflect(Fields& f);

    std::string nameType;
    // Active only while this variant is the item's chosen one.
    Ref<GameObject> obj;
    // "sprites/name.svg", shown in the picker.
    std::string icon;
    float price = 0;
    // The sprite whose colour the room screen tints (the grey reset and the highlight pulse).
    Ref<SpriteRenderer> material;
};
