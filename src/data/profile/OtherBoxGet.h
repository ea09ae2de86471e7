#pragma once
// A box won at a match end while every hall slot was full; the box draw opens it as kind
// value - 1 (gold, silver, bronze).
enum class OtherBoxGet { None = 0, JinBox = 1, YinBox = 2, TongBox = 3 };
