#pragma once

#include "app/game.h"
#include "backends/driver/driver.h"

namespace sea {

// Lets the driver end, look at and be blocked by what the game's simulated services show.
void attachAdServices(DriverTarget& target, Game& game);

}  // namespace sea
