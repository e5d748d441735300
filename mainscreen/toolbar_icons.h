#pragma once
// The pictures of the main window's toolbar buttons, drawn by our own code as
// simple vector icons (one per button index of Toolbar1).

#include <QIcon>
#include <QPixmap>

namespace vt::mainscreen {

// The picture of button `index` (1..34) at size x size pixels; a transparent
// picture for the separators and unknown indices.
QPixmap paintToolbarIcon(int index, int size);
// Icon of button `index` with its 16, 24 and 32 pixel forms.
QIcon toolbarIcon(int index);

} // namespace vt::mainscreen
