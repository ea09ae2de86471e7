#pragma once
// Store platforms with placement tables of their own; None uses the default table.
enum class PlatformType { None = 0, Oppo_Platform = 1, Vivo_Platform = 2 };
