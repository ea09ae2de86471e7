#pragma once
// The scenario commands that act on the screen as a person would:
//   tap PATH            press and release at the centre of the object at PATH (a frame apart)
//   drag PATH DX DY S   press at its centre, move by DX,DY reference pixels (750x1334, y up)
//                       over S seconds, release
//   key NAME            press and release a key ("escape" is the back key)
//   type TEXT           type TEXT (quoted to keep blanks at its ends) into the text field being
//                       edited, as the keyboard would; "key return" then ends the editing
//   screenshot FILE     the next frame as PNG (real pixels: the app renders offscreen for it)
//   expect text PATH TEXT   the Text at PATH reads TEXT exactly, markup included
// PATH names an interface object (its rect's centre) or a world object (its position through
// the main camera).
namespace engine {

class ScenarioRunner;
class SceneRenderer;
class World;

void AddInterfaceCommands(ScenarioRunner& runner, World& world, SceneRenderer* renderer);

}  // namespace engine
