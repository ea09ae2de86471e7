/*
 * An override, even false, wins over the command line's dev option.
 */
#include "framework/dev/DevMode.h"

#include "engine/app/App.h"

namespace FrameWork {

bool DevMode::IsOn() { return override_ ? *override_ : engine::App::options().dev; }

}  // namespace FrameWork
