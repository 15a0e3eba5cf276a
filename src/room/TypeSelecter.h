#pragma once
// One line of the room's touch table: objects tagged `tagSelecter` belong to item `id` of the current room.

#include <string>

class Fields;

class TypeSelecter {
public:
    void Reflect(Fields& f);

    int id = 0;
    std::string tagSelecter;
};
