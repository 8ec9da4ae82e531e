#include "game/herd/MoneyBlocks.h"

#include <climits>

#include "engine/core/Engine.h"
#include "engine/platform/PlayerPrefs.h"

static engine::ResetHook g_reset(&MoneyBlocks::ResetStatics);

namespace {
// A balance near the int limit saturates instead of wrapping to a negative balance.
int SaturatingAdd(int a, int b) {
    // Added in 64 bits because int overflow is undefined: 2147483647 + 1 becomes 2147483648 and is
    // cut back to 2147483647.
    long long sum = static_cast<long long>(a) + b;
    if (sum > INT_MAX) return INT_MAX;
    if (sum < INT_MIN) return INT_MIN;
    return static_cast<int>(sum);
}
}  // namespace

int MoneyBlocks::Blocks() {
    return engine::PlayerPrefs::GetInt(BLOCKS_KEY, DEFAULT_BLOCKS);
}

void MoneyBlocks::AddBlocks(int amount) {
    // The cap is not applied here; coin sources have to ask IsLimit() first.
    _currentLevelGetMoney = SaturatingAdd(_currentLevelGetMoney, amount);
    const int balance = SaturatingAdd(Blocks(), amount);
    engine::PlayerPrefs::SetInt(BLOCKS_KEY, balance);
    OnChanged.Invoke(balance);
}

bool MoneyBlocks::SpendBlocks(int amount) {
    // A negative price would add coins and lower the spent total.
    if (amount < 0) return false;
    const int balance = Blocks();
    if (balance < amount) return false;
    {
        // The balance and the spent total move together, or a crash between them loses coins.
        engine::PlayerPrefs::Transaction spend;
        engine::PlayerPrefs::SetInt(BLOCKS_KEY, balance - amount);
        SetMoneyHasSpend(SaturatingAdd(MoneyHasSpend(), amount));
    }
    OnChanged.Invoke(balance - amount);
    return true;
}

int MoneyBlocks::MoneyHasSpend() {
    return engine::PlayerPrefs::GetInt(SPEND_KEY, 0);
}

void MoneyBlocks::SetMoneyHasSpend(int value) {
    engine::PlayerPrefs::SetInt(SPEND_KEY, value);
}

bool MoneyBlocks::IsIosRated() {
    return engine::PlayerPrefs::GetInt(IOS_RATED_KEY, 0) == 1;
}

void MoneyBlocks::SetIsIosRated(bool value) {
    engine::PlayerPrefs::SetInt(IOS_RATED_KEY, value ? 1 : 0);
}

void MoneyBlocks::ResetStatics() {
    _currentLevelGetMoney = 0;
    OnChanged.Clear();
}
