#pragma once
// State of the open-now box prompt.
enum class BoxCurrentState { None = 0, CanGetBox = 1, NotCanGetBox = 2 };
