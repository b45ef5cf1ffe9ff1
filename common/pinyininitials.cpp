#include "common/pinyininitials.h"

#include <QHash>

namespace orbista {

namespace {

// Initial letter, then the characters read with it. Characters with two readings are listed
// under the one they have in the captions: 行 (进行) x, 调 (调价) t, 重 (重新) c, 校 (校对) j.
struct Initial {
    char letter;
    const char16_t* characters;
};
constexpr Initial kInitials[] = {
    {'a', u"按"},
    {'b', u"不保包备宾报本标比班病笔编补表部闭"},
    {'c', u"从传冲出厂处存差床成插操材村查次澄础称窗草财超采重错除"},
    {'d', u"代低到动单地多大定对店当打断档段点登的等"},
    {'e', u"二额"},
    {'f', u"付份分副发否复房放方服法符范费返非"},
    {'g', u"个供光共关告国工归挂改更格管膏规购贵过"},
    {'h', u"会何化号合后和回患户护换核汇耗货还"},
    {'j', u"交今件价减剂加基季将就局戒截据校检级经结缴解警计记近进金间"},
    {'k', u"亏况卡口客库开款科空"},
    {'l', u"临了列力历录料澜率理疗类览量零领"},
    {'m', u"名吗密明每民没满目码门面"},
    {'n', u"你内年拟能"},
    {'p', u"凭品批片盘票"},
    {'q', u"全其前区取器情期欠清确签请起"},
    {'r', u"人任入容日"},
    {'s', u"三上使史售商士始实审室射属市所手损收散数时术束水生示说输锁"},
    {'t', u"他停同图天提条统调退通"},
    {'w', u"万丸为务卫围外完无未网蔚误"},
    {'x', u"下信修先县型姓小息效新械消现系线细续血行西询选销险需项"},
    {'y', u"一与于亿优医印原员已应押易月有样氧用盈移药要遗院预验"},
    {'z', u"中主住作值准制周在子帐总扎找择昨止正治照状种纸组终者至证诊资足转逐针"},
};

const QHash<char16_t, char>& initialOf() {
    static const QHash<char16_t, char> table = [] {
        QHash<char16_t, char> t;
        for (const Initial& i : kInitials) {
            for (const char16_t* c = i.characters; *c; ++c) {
                t.insert(*c, i.letter);
            }
        }
        return t;
    }();
    return table;
}

bool isHan(QChar c) {
    return c.script() == QChar::Script_Han;
}

}  // namespace

QString pinyinInitials(const QString& text) {
    QString initials;
    initials.reserve(text.size());
    for (const QChar c : text) {
        const auto known = initialOf().constFind(c.unicode());
        if (known != initialOf().constEnd()) {
            initials += QLatin1Char(known.value());
        } else if (c.isLetterOrNumber() && c.unicode() < 0x80) {
            initials += c.toLower();
        } else if (isHan(c)) {
            initials += c;
        }
    }
    return initials;
}

}  // namespace orbista
