#pragma once
// The item border state machine: what a mouse event does to an item.
//
//  code  hit  condition                 drawn    State  IsPressed
//   -1   yes  State != -1               sunken    -1    True
//   -1   yes  State == -1               -         -1    -
//    0   yes  State == 0, not pressed   raised     1    False
//    0   yes  State == 0, pressed       sunken    -1    True
//    0   yes  State != 0                -         -     -
//    1   yes  State is -1 or 0          raised     1    False
//    1   yes  State == 1                -          1    False
//  -1/1  no   State != 0                erased     0    False
//  -1/1  no   State == 0                -          0    False
//    0   no   State != 0                erased     0    -
//    0   no   State == 0                -          0    -
// The first row that fits decides; codes without a row change nothing. An
// item that is not painted is never hit and never drawn on.
//
// Every move asks this of every item of the group, so the rows are resolved
// at compile time into an array indexed by (code, hit, state, IsPressed).

#include "model/MouseCodes.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace stacklet::ItemTransitions {

enum class Draw : int8_t { Nothing, Sunken, Erased, Raised };
enum class Pressed : int8_t { Keep, Set, Clear };

// What the row that fits an event does.
struct Outcome {
    Draw draw{Draw::Nothing};
    Pressed after{Pressed::Keep};

    [[nodiscard]] constexpr bool changesNothing() const { return draw == Draw::Nothing && after == Pressed::Keep; }
};

namespace detail {

using MousePosition::Move;
using MousePosition::Press;
using MousePosition::Release;

enum class When : int8_t { Always, StateZero, StateNotZero, StateSunken, StateNotSunken, StateRaised };

struct Transition {
    int16_t code;
    bool hit;
    When when;
    std::optional<bool> pressed; // the IsPressed the row needs, when it needs one
    Draw draw;
    Pressed after;
};

// The table above, row for row.
constexpr std::array<Transition, 13> Table{{
    {Press, true, When::StateNotSunken, std::nullopt, Draw::Sunken, Pressed::Set},
    {Press, true, When::StateSunken, std::nullopt, Draw::Nothing, Pressed::Keep},
    {Move, true, When::StateZero, false, Draw::Raised, Pressed::Clear},
    {Move, true, When::StateZero, true, Draw::Sunken, Pressed::Set},
    {Move, true, When::StateNotZero, std::nullopt, Draw::Nothing, Pressed::Keep},
    {Release, true, When::StateRaised, std::nullopt, Draw::Nothing, Pressed::Clear},
    {Release, true, When::Always, std::nullopt, Draw::Raised, Pressed::Clear},
    {Press, false, When::StateNotZero, std::nullopt, Draw::Erased, Pressed::Clear},
    {Press, false, When::StateZero, std::nullopt, Draw::Nothing, Pressed::Clear},
    {Release, false, When::StateNotZero, std::nullopt, Draw::Erased, Pressed::Clear},
    {Release, false, When::StateZero, std::nullopt, Draw::Nothing, Pressed::Clear},
    {Move, false, When::StateNotZero, std::nullopt, Draw::Erased, Pressed::Keep},
    {Move, false, When::StateZero, std::nullopt, Draw::Nothing, Pressed::Keep},
}};

constexpr bool matches(When when, int32_t state)
{
    switch (when) {
    case When::Always: return true;
    case When::StateZero: return state == Border::None;
    case When::StateNotZero: return state != Border::None;
    case When::StateSunken: return state == Border::Sunken;
    case When::StateNotSunken: return state != Border::Sunken;
    case When::StateRaised: return state == Border::Raised;
    }
    return false;
}

// The conditions tell only these states apart: any other value behaves as 2
// does (not zero, not sunken, not raised).
constexpr std::array<int32_t, 4> StateClasses{Border::None, Border::Raised, Border::Sunken, 2};

constexpr size_t stateClass(int32_t state)
{
    return state == Border::None ? 0 : state == Border::Raised ? 1 : state == Border::Sunken ? 2 : 3;
}

constexpr size_t indexOf(int16_t code, bool hit, size_t state, bool pressed)
{
    return ((size_t(code - Press) * 2 + size_t(hit)) * StateClasses.size() + state) * 2 + size_t(pressed);
}

constexpr auto Outcomes = [] {
    std::array<Outcome, 3 * 2 * StateClasses.size() * 2> outcomes{};
    for (const int16_t code : {Press, Move, Release})
        for (const bool hit : {false, true})
            for (size_t state = 0; state < StateClasses.size(); ++state)
                for (const bool pressed : {false, true})
                    for (const Transition& row : Table)
                        if (row.code == code && row.hit == hit && matches(row.when, StateClasses[state]) &&
                            (!row.pressed || *row.pressed == pressed)) {
                            outcomes[indexOf(code, hit, state, pressed)] = Outcome{row.draw, row.after};
                            break;
                        }
    return outcomes;
}();

} // namespace detail

// What event `code` does to an item with `state` and `pressed`, hit or not.
[[nodiscard]] constexpr Outcome outcomeOf(int16_t code, bool hit, int32_t state, bool pressed)
{
    if (code < MousePosition::Press || code > MousePosition::Release)
        return {};
    return detail::Outcomes[detail::indexOf(code, hit, detail::stateClass(state), pressed)];
}

} // namespace stacklet::ItemTransitions
