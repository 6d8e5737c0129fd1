/*
 * Gives each counter its report key; kCounters, which only sizes the array, and unknown values
 * give an empty string.
 */
#include "screens/HomeReport.h"

const char* HomeReport::Name(Counter counter) {
    switch (counter) {
    case HomeVisits: return "home_visits";
    case SongsStartedFromList: return "songs_started_from_list";
    case GiftsClaimed: return "gifts_claimed";
    case ShopPurchases: return "shop_purchases";
    case VideosWatched: return "videos_watched";
    case kCounters: break;
    }
    return "";
}
