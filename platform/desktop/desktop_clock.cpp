/*
 * Reads the system clock as a local-time stamp whose text order is time order, and as a raw tick
 * count for a seed.
 */
#include "platform/desktop/desktop_clock.h"

#include <chrono>
#include <ctime>

namespace ritmo {

std::string LocalClock::time_stamp() const {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    if (localtime_s(&local, &now) != 0) return "00000000-000000";
#else
    if (localtime_r(&now, &local) == nullptr) return "00000000-000000";
#endif
    // The stamp takes 15 characters and a terminator, as in 20250131-235959.
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return stamp;
}

std::optional<std::uint64_t> LocalClock::wall_seed() const {
    return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

}  // namespace ritmo
