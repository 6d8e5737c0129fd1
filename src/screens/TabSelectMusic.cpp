/*
 * Switches one tab between its selected and unselected look, skipping whichever reference is
 * unset.
 */
#include "screens/TabSelectMusic.h"

#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

void TabSelectMusic::SetSelected(bool selected) {
    if (imgTab) imgTab->gameObject()->SetActive(selected);
    if (txtMain) txtMain->color = selected ? blue : tw::Color::White();
}
