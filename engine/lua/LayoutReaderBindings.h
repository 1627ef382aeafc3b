#pragma once
// The layout reader's Lua bindings: the timelines of a file's animation
// manager ("CCBAnimationManager") played by name from scripts. Opened on the
// engine's Lua state after the game's own module, which may already name the
// type; its methods are then added to that class, so its place among the
// game's classes stays as the game made it.
struct lua_State;

namespace engine {

// runAnimationsForSequenceNamed(name),
// runAnimationsForSequenceNamedTweenDuration(name, tween) and
// getRunningSequenceName() on "CCBAnimationManager". Leaves the stack as it was.
void openLayoutReaderBindings(lua_State* L);

}  // namespace engine
