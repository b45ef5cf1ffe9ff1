/*
 * Makes text set in common Windows font names render with CJK fonts available here, by registering
 * the same substitutes for each of those names.
 */
#include "common/fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>

namespace orbista {

void installReportFonts() {
    // WenQuanYi Zen Hei keeps PDF text extractable; Noto CJK comes out as radicals when copied.
    const QStringList cjk = {QStringLiteral("WenQuanYi Zen Hei"),
                             QStringLiteral("WenQuanYi Zen Hei Sharp"),
                             QStringLiteral("Noto Sans CJK SC")};
    // Each of these names gets the whole cjk list as its substitutes, in list order.
    const QStringList windowsNames = {
        QStringLiteral("宋体"),
        QStringLiteral("SimSun"),
        QStringLiteral("新宋体"),
        QStringLiteral("NSimSun"),
        QStringLiteral("黑体"),
        QStringLiteral("SimHei"),
        QStringLiteral("楷体_GB2312"),
        QStringLiteral("楷体"),
        QStringLiteral("KaiTi"),
        QStringLiteral("仿宋_GB2312"),
        QStringLiteral("仿宋"),
        QStringLiteral("FangSong"),
        QStringLiteral("隶书"),
        QStringLiteral("LiSu"),
        QStringLiteral("幼圆"),
        QStringLiteral("MS Sans Serif"),
        QStringLiteral("Arial"),
        QStringLiteral("Tahoma"),
        QStringLiteral("Times New Roman"),
        QStringLiteral("Courier New"),
    };
    // Latin names such as Arial are mapped too, so Chinese characters in text set in them still
    // find a CJK font where the named family is missing.
    for (const QString& name : windowsNames) {
        QFont::insertSubstitutions(name, cjk);
    }
}

}  // namespace orbista
