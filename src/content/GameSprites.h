#pragma once
// The game's palette and its generated sprites by resource path, registered with the engine's
// sprite library before any screen is built. Paths resolve by prefix (the longest registered one
// wins), then by a few words in the name:
//   "UI/Solid/<#RRGGBB or any name>"  solid colour (a name gets a hue from its hash)
//   "UI/Panel/..."                    white 95% rounded rect, 24 px corners, soft shadow
//   "UI/Header/..."                   header blue rounded rect
//   "UI/Button/..."                   rounded rect: Confirm/Green green, Gold/Amber amber,
//                                     Ad/Video purple, Close/Grey/Cancel grey, others by hash
//   "UI/Circle/...", "UI/Round/..."   disc
//   "UI/Icon/<name>"                  Coin/Gold coin, Diamond, Star, Crown, Close round ×,
//                                     Play, others an icon placeholder coloured by hash
//   "DuanWei/<name>", "UnLock_Dw/Icon/<name>"  a division badge in its metal/level colour
// The subsystems add their own prefixes as they register their content.
void RegisterGameSprites();
