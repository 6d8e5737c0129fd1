/*
 * Holds the table that ties each name in the save file to a member of the record. DataGameSave
 * uses this one table for both writing and reading, so a member added here is covered in both
 * directions, and one left out is not saved. The strings are the file's format: a C++ member can
 * be renamed freely, but changing a string leaves the value in existing saves under the old name.
 */
#include "playerdata/DataGameModel.h"

const JsonFields<DataGameModel>& DataGameModel::Fields() {
    using M = DataGameModel;
    // Built on the first call and shared by all later ones; the language guarantees a single
    // initialisation even when several threads arrive together.
    static const JsonFields<M> fields = JsonFields<M>()
                                            .Add("username", &M::username)
                                            .Add("gold", &M::gold)
                                            .Add("gem", &M::gem)
                                            .Add("gear", &M::gear)
                                            .Add("hpLevel", &M::hpLevel)
                                            .Add("dmgLevel", &M::dmgLevel)
                                            .Add("goldLevel", &M::goldLevel)
                                            .Add("isSpeedx2", &M::isSpeedx2)
                                            .Add("musicVolume", &M::musicVolume)
                                            .Add("soundVolume", &M::soundVolume)
                                            .Add("IsEnableVibrate", &M::isEnableVibrate)
                                            .Add("language", &M::language)
                                            .Add("lastLogin", &M::lastLogin)
                                            .Add("playFabLoginCustomID", &M::playFabLoginCustomID)
                                            .Add("playFabToken", &M::playFabToken)
                                            .Add("ListFavoriteSong", &M::listFavoriteSong)
                                            .Add("ListUnlockSong", &M::listUnlockSong)
                                            .Add("GiftCountTime", &M::giftCountTime)
                                            .Add("HomeAd", &M::homeAd)
                                            .Add("IsRatted", &M::isRatted)
                                            .Add("Gold", &M::gold);
    // The table is static, so the returned reference stays valid for callers to keep.
    return fields;
}
