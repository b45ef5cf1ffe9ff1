#pragma once

#include <QString>

namespace orbista {

// The pinyin initials of a window caption, for finding a window by typing them:
// 收入统计表 -> "srtjb", 病人住院收入汇总表(总收入) -> "brzysrhzbzsr". Letters and digits are
// kept, lower-cased; blanks, brackets and punctuation are dropped. The table covers the
// characters of the screens' captions and menu items; a Chinese character it does not know
// is kept as it is, so typing that character still matches.
QString pinyinInitials(const QString& text);

}  // namespace orbista
