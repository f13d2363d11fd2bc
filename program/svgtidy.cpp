/*
 * Shrinks the SVG text that QSvgGenerator writes, in two passes over one QString. drop_state_noise
 * removes attributes that restate defaults, font attributes at a tag's end and groups that hold
 * nothing. share_paths then rounds each path's coordinates and writes each path that occurs more
 * than once into the empty <defs> element, replacing its occurrences with <use>. share_paths runs
 * second because it matches paths by their whole attribute text, which the first pass has already
 * stripped of noise. TidySvg decodes UTF-8, runs both passes and encodes the result back.
 */
#include "program/svgtidy.h"

#include <QHash>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace merrowin {

namespace {

// A coordinate to a hundredth, without trailing zeros.
QString rounded(double value)
{
    // Fixed two decimals, then trailing zeros are trimmed: 12.50 gives 12.5 and 3.00 gives 3,
    // while -0.001 prints as -0.00, trims to -0 and is returned as 0.
    QString text = QString::number(value, 'f', 2);
    while (text.endsWith('0'))
        text.chop(1);
    if (text.endsWith('.'))
        text.chop(1);
    return text == "-0" ? QStringLiteral("0") : text;
}

QString rounded_path(const QString& d)
{
    // Only numbers with a decimal point are rewritten; integers, commas and command letters are
    // copied as they stand, so "M10.123456,-0.004L5,5" becomes "M10.12,0L5,5".
    static const QRegularExpression number(QStringLiteral(R"re(-?\d+\.\d+)re"));
    QString out;
    qsizetype at = 0;
    for (auto it = number.globalMatch(d); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += d.mid(at, m.capturedStart() - at) + rounded(m.captured().toDouble());
        at = m.capturedEnd();
    }
    // Appends whatever follows the last number, or the whole text when no number matched.
    return out + d.mid(at);
}

void drop_state_noise(QString& s)
{
    // The four font attributes must stand in exactly this order, last in the tag; they are removed
    // with the whitespace around them, and the closing '>' is kept.
    static const QRegularExpression font(
        QStringLiteral(R"re(\s*font-family="[^"]*" font-size="[^"]*" font-weight="[^"]*" font-style="[^"]*"\s*>)re"));
    s.replace(font, QStringLiteral(">"));
    // Each of these attributes spells the SVG default, so removing it leaves the drawing as it
    // was.
    for (const char* noise : {" vector-effect=\"none\"", " fill-opacity=\"1\"", " stroke-opacity=\"1\"",
                              " transform=\"matrix(1,0,0,1,0,0)\""})
        s.remove(QLatin1String(noise));
    // A matrix with unit scale and no skew is only a shift, so it is rewritten as translate with
    // the same two offsets.
    static const QRegularExpression shift(QStringLiteral(R"re(transform="matrix\(1,0,0,1,([-\d.]+),([-\d.]+)\)")re"));
    s.replace(shift, QStringLiteral(R"re(transform="translate(\1,\2)")re"));
    static const QRegularExpression empty(QStringLiteral(R"re(<g[^>]*>\s*</g>\s*)re"));
    // Removing an empty group can leave its parent empty, so passes repeat until one removes
    // nothing; <g><g></g></g> takes two passes and a third that finds nothing. before starts at -1
    // to force the first pass.
    for (qsizetype before = -1; before != s.size();) {
        before = s.size();
        s.remove(empty);
    }
    // Collapses the blank lines that the removals leave behind into single line breaks.
    static const QRegularExpression blank(QStringLiteral(R"re(\n\s*\n)re"));
    s.replace(blank, QStringLiteral("\n"));
}

// Rounds every path and draws each one that is drawn more than once from <defs>.
void share_paths(QString& s)
{
    // Matches only self-closing <path> elements whose d attribute comes last; group 1 holds the
    // other attributes, and these become part of the key, so paths with different styles are never
    // shared.
    static const QRegularExpression path(QStringLiteral(R"re(<path([^>]*?) d="([^"]*)"\s*/>)re"));
    QStringList order;
    QHash<QString, int> uses;
    // The first pass counts each distinct rounded key; order keeps keys in their first appearance,
    // so ids follow document order.
    for (auto it = path.globalMatch(s); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString key = m.captured(1) + " d=\"" + rounded_path(m.captured(2)) + "\"";
        if (uses[key]++ == 0)
            order << key;
    }
    QHash<QString, QString> ids;
    QString defs;
    for (const QString& key : order)
        if (uses[key] > 1) {
            // Ids count the ones already handed out: the first shared path is p0, the next p1.
            const QString id = "p" + QString::number(ids.size());
            ids[key] = id;
            // The definition carries the key's attributes, so the <use> that draws it needs none
            // of its own.
            defs += "<path id=\"" + id + "\"" + key + "/>\n";
        }
    QString out;
    qsizetype at = 0;
    // The second pass rebuilds the text: shared paths become <use>, and the others are written
    // back with their rounded d.
    for (auto it = path.globalMatch(s); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString key = m.captured(1) + " d=\"" + rounded_path(m.captured(2)) + "\"";
        out += s.mid(at, m.capturedStart() - at);
        out += ids.contains(key) ? "<use xlink:href=\"#" + ids[key] + "\"/>" : "<path" + key + "/>";
        at = m.capturedEnd();
    }
    s = out + s.mid(at);
    static const QRegularExpression emptyDefs(QStringLiteral(R"re(<defs>\s*</defs>)re"));
    // The collected definitions fill the empty defs element.
    s.replace(emptyDefs, "<defs>\n" + defs + "</defs>");
}

}  // namespace

QByteArray TidySvg(const QByteArray& svg)
{
    QString s = QString::fromUtf8(svg);
    drop_state_noise(s);
    share_paths(s);
    return s.toUtf8();
}

}  // namespace merrowin
