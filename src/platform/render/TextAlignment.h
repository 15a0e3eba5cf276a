#pragma once
// How a text sits against the point or box it is placed by, across and up and down. Shared by the
// labels (Text, TextMesh) and the Painter that draws them.

enum class TextAlignment { Left = 0, Center = 1, Right = 2 };
enum class VerticalAlignment { Top = 0, Middle = 1, Bottom = 2 };
