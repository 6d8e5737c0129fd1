/*
 * Stores whether a song's row is selected and notifies the listener only on a real change, after
 * storing, so a listener that calls Selected reads the new value.
 */
#include "play/SongInfo.h"

void SongInfo::SetSelected(bool value) {
    if (value == _selected) return;
    _selected = value;
    if (selectedChanged) selectedChanged(value);
}
