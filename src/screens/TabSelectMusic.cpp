/*
 * Switches the highlight's whole object and recolours the label; either part may be unset.
 */
#include "screens/TabSelectMusic.h"

#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

void TabSelectMusic::SetSelected(bool selected) {
    if (ImgTab) ImgTab->gameObject()->SetActive(selected);
    if (TxtMain) TxtMain->color = selected ? Blue : tw::Color::White();
}
