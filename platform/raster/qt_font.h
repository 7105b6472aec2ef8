#pragma once
// The font engine's Qt side, for the other painters that draw text as the raster surface
// does (the vector surface): the very QFont a Font resolves to, so that texts are laid
// out alike. Makes the Gui application fonts need when there is none yet.
#include <QFont>

#include "platform/surface.h"

const QFont& qtFont(const Font& font);
