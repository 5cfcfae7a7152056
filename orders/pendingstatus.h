#pragma once
// The order store lives in orders/store/.
#include "orders/store/pendingstatus.h"
