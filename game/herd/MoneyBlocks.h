#pragma once
// The coin balance (the money blocks) and the per-level pickup cap. Static and process-wide:
// the menus and the level scene share one balance kept in the preference store.
#include "engine/core/Callback.h"

class MoneyBlocks {
public:
    static constexpr const char* BLOCKS_KEY = "MONEY_BLOCKS";
    static constexpr const char* SPEND_KEY = "MoneyHasSpend";
    static constexpr const char* IOS_RATED_KEY = "IsIosRated";
    static constexpr int DEFAULT_BLOCKS = 50;
    // Coins picked up in one level stop counting once this many were added.
    static constexpr int GET_MONEY_LIMIT = 200;

    // Coin balance; a fresh install has DEFAULT_BLOCKS.
    static int Blocks();
    // Adds to the balance and to CurrentLevelGetMoney, stores, raises OnChanged(new balance).
    static void AddBlocks(int amount);
    // False (nothing changes) when the balance is below amount or amount is negative; otherwise
    // takes the coins, adds them to MoneyHasSpend, raises OnChanged(new balance) and is true.
    static bool SpendBlocks(int amount);

    // Running total of every coin ever spent.
    static int MoneyHasSpend();
    static void SetMoneyHasSpend(int value);
    // Stored as 1 or 0; anything but 1 reads false.
    static bool IsIosRated();
    static void SetIsIosRated(bool value);

    // Coins added since the level controller last reset it (in memory only).
    static int CurrentLevelGetMoney() { return _currentLevelGetMoney; }
    static void SetCurrentLevelGetMoney(int value) { _currentLevelGetMoney = value; }
    // The level's pickups have reached the cap: in-level coin sources add nothing more.
    static bool IsLimit() { return _currentLevelGetMoney >= GET_MONEY_LIMIT; }

    // Raised with the new balance after every add or spend. Process-wide: hold the subscription.
    static inline engine::Callback<int> OnChanged;

    // A fresh process (tests): level counter 0, no handlers.
    static void ResetStatics();

private:
    static inline int _currentLevelGetMoney = 0;
};
