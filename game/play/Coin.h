#pragma once
// The coin picture thrown to the coin counter.
#include "game/play/ThrowObject.h"

class Coin : public ThrowObject {};
