// makeart: draws Bloodlinery's artwork (splash picture, tool-bar images, icons,
// the two small animations and the sample horse pictures) into data/runtime/.
//
// Build and run by hand, from the top of the source tree:
//   g++ -std=c++20 -fPIC tools/makeart.cpp $(pkg-config --cflags --libs Qt6Gui) -o /tmp/makeart
//   QT_QPA_PLATFORM=offscreen /tmp/makeart data/runtime
//
// Qt cannot write GIF files, so the animations and copper_penny.gif are drawn
// as PNG frames and put together with ImageMagick's "convert" (run from here).
// Every picture is drawn from scratch; nothing is random except through a
// fixed seed, so running it again gives the same files.

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QProcess>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTransform>
#include <QtMath>

#include <cstdio>
#include <functional>

namespace {

// Set once in main from the first argument, or data/runtime; save and writeGif put every output
// under it, so the names passed to them are relative to it.
QString g_out;     // output folder
// Set in main: /usr/bin/convert when that file exists, otherwise the bare name, which QProcess
// then looks up on PATH.
QString g_convert; // ImageMagick's convert

// Reports on standard error and ends the process with status 1; it does not return, so callers
// need no code after it.
void fail(const QString& what) {
    std::fprintf(stderr, "makeart: %s\n", qPrintable(what));
    std::exit(1);
}

void save(const QImage& img, const QString& name, const char* format, int quality = -1) {
    // name may hold a subfolder, as pictures/northwind.bmp does; that folder must already exist,
    // which makePictures ensures before it saves there.
    const QString path = g_out + QLatin1Char('/') + name;
    // A quality of -1 leaves the format's default; the JPEG pictures, the only ones with a
    // quality, save directly rather than through here.
    if (!img.save(path, format, quality))
        fail(QStringLiteral("cannot write %1").arg(path));
    std::printf("wrote %s (%dx%d)\n", qPrintable(name), img.width(), img.height());
}

// Runs convert with the given arguments; the last one names the output.
void runConvert(const QStringList& args) {
    QProcess p;
    // Forwarded channels put convert's own messages on this program's terminal instead of
    // buffering them in p.
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start(g_convert, args);
    // A timeout after two minutes, a crash or a non-zero exit all count as failure; the last
    // argument is the output, so it names what failed.
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        fail(QStringLiteral("convert failed for %1").arg(args.last()));
}

// Premultiplied ARGB keeps an alpha channel for the icons and tool-bar images, whose corners must
// stay see-through.
QImage transparentImage(int w, int h) {
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    // A QImage made from a size holds uninitialised pixels, so it is filled before anything is
    // painted on it.
    img.fill(Qt::transparent);
    return img;
}

QImage solidImage(int w, int h, const QColor& c) {
    // RGB32 has no alpha channel; it serves images covered edge to edge, such as the splash, the
    // animation frames and the horse pictures.
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(c);
    return img;
}

void smooth(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
}

QPainterPath strokeOf(const QPainterPath& line, qreal width, Qt::PenCapStyle cap = Qt::RoundCap) {
    // Turns a line into the closed area its pen would cover, so it can be united with other shapes
    // and filled or outlined as one; the undo arrow uses it with flat caps.
    QPainterPathStroker s;
    s.setWidth(width);
    s.setCapStyle(cap);
    s.setJoinStyle(Qt::RoundJoin);
    return s.createStroke(line);
}

QPainterPath polyline(std::initializer_list<QPointF> pts) {
    // The first point starts the path and each later one adds a straight segment; an empty list
    // gives an empty path.
    QPainterPath path;
    bool first = true;
    for (const QPointF& pt : pts) {
        if (first)
            path.moveTo(pt);
        else
            path.lineTo(pt);
        first = false;
    }
    return path;
}

// Maps a path drawn in its own box onto the target rectangle (keeps proportions
// if keepAspect, centring it).
QPainterPath fitPath(const QPainterPath& path, const QRectF& from, const QRectF& to, bool mirror = false) {
    const qreal sx = to.width() / from.width();
    const qreal sy = to.height() / from.height();
    // The smaller of the two scales is used for both axes, so proportions are always kept and the
    // whole source box fits inside the target, centred along the longer side. For the splash head,
    // 100 x 100 into 330 x 380 gives 3.3 and 3.8, so 3.3 is used and the head fills 330 x 330 with
    // 25 spare above and below.
    const qreal s = qMin(sx, sy);
    QTransform t;
    t.translate(to.center().x(), to.center().y());
    // A negative x scale flips the shape left to right about the target's centre, so a left-facing
    // head faces right.
    t.scale(mirror ? -s : s, s);
    // QTransform applies these steps to each point in reverse: the source centre is moved to the
    // origin, scaled, then moved to the target centre.
    t.translate(-from.center().x(), -from.center().y());
    return t.map(path);
}

// ---------------------------------------------------------------- horse shapes

// A horse's head and upper neck in profile, facing left, in a 100 x 100 box;
// the neck leaves the box at the bottom.
const QRectF kHeadBox(0, 0, 100, 100);

// One closed outline from the near ear's tip through forehead, face, nose, jaw and throat, along
// the bottom edge and back up the crest; all coordinates lie in kHeadBox.
QPainterPath headPath() {
    QPainterPath p;
    p.moveTo(55, 1);                    // tip of the near ear
    p.cubicTo(51, 6, 49, 11, 48, 17);   // front of the ear
    p.cubicTo(44, 22, 38, 30, 32, 38);  // forehead
    p.cubicTo(25, 47, 17, 56, 12, 62);  // face down to the nose
    p.cubicTo(6, 68, 4, 76, 8, 80);     // soft nose
    p.cubicTo(11, 83, 15, 83, 18, 82);  // upper lip
    p.cubicTo(20, 85, 24, 86, 28, 84);  // chin
    p.cubicTo(31, 82, 33, 80, 36, 79);  // chin groove
    p.cubicTo(44, 77, 53, 76, 59, 72);  // line of the jaw
    p.cubicTo(66, 67, 68, 58, 64, 50);  // round of the cheek
    p.cubicTo(68, 56, 71, 66, 73, 76);  // throat latch
    p.cubicTo(74, 84, 74, 92, 74, 100); // under the neck
    // The straight run along y = 100 closes the neck where it leaves the box.
    p.lineTo(100, 100);
    p.cubicTo(99, 74, 92, 46, 78, 28); // crest of the neck
    p.cubicTo(72, 21, 67, 16, 63, 12); // poll
    p.cubicTo(62, 7, 60, 3, 55, 1);    // back of the ear
    p.closeSubpath();

    QPainterPath farEar; // the other ear, just behind
    farEar.moveTo(62, 2);
    farEar.cubicTo(58, 7, 56, 12, 55, 17);
    farEar.lineTo(66, 17);
    farEar.cubicTo(66, 11, 65, 6, 62, 2);
    farEar.closeSubpath();
    // Uniting the ears gives a single outline, so an outline pen or a semi-transparent fill shows
    // no seam or darker overlap where the far ear meets the head.
    return p.united(farEar);
}

QPainterPath maneOnHead() {
    // Forelock and locks of mane falling over the crest.
    QPainterPath m;
    m.moveTo(62, 10);
    m.cubicTo(74, 20, 88, 40, 94, 62);
    m.cubicTo(97, 76, 98, 88, 99, 100);
    m.lineTo(93, 100);
    m.lineTo(90, 90);
    m.lineTo(87, 95);
    m.lineTo(84, 78);
    m.lineTo(80, 83);
    m.lineTo(78, 64);
    m.lineTo(74, 67);
    m.lineTo(72, 48);
    m.lineTo(68, 51);
    m.lineTo(67, 34);
    m.lineTo(63, 36);
    m.cubicTo(63, 28, 60, 20, 57, 15);
    m.lineTo(54, 22);
    m.lineTo(52, 18);
    m.lineTo(48, 24);
    m.lineTo(50, 15);
    m.closeSubpath();
    return m;
}

// Points in kHeadBox coordinates; callers map them with the same transform as the head so they
// land on it.
const QPointF kHeadEye(42, 33);
const QPointF kHeadNostril(13, 69);

// A whole horse in profile facing left, in a 220 x 170 box, hooves on y = 166.
enum class Pose { Standing, Grazing, Galloping };
// drawHorse scales this box into the caller's rectangle, so every coordinate in horseParts is in
// these units.
const QRectF kHorseBox(0, 0, 220, 170);

// Every path and point here is in kHorseBox units, with the neck, head, mane, eye and star already
// turned for the pose; drawHorse paints the members from back to front.
struct HorseParts {
    QList<QPainterPath> body;    // trunk, neck with head, near legs
    QList<QPainterPath> farLegs; // drawn a shade darker, behind
    QPainterPath mane;
    QPainterPath tail;
    QPointF eye;
    QPointF star; // middle of the forehead
    QPainterPath farHooves, nearHooves;
};

// A tapering limb through the given joints, each with its width.
QList<QPainterPath> limb(const std::vector<QPointF>& pts, const std::vector<qreal>& widths) {
    // pts and widths must have the same length, one width per joint, and consecutive joints must
    // differ, since each segment's length is divided by. Fewer than two points give an empty list.
    QList<QPainterPath> all;
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        const QPointF a = pts[i], b = pts[i + 1];
        const QPointF d = b - a;
        const qreal len = std::hypot(d.x(), d.y());
        // Unit normal to the segment, so a ± n * r gives its two edges; from (74, 100) to (75,
        // 132) the length is about 32 and n is about (-1, 0.03).
        const QPointF n(-d.y() / len, d.x() / len);
        const qreal ra = widths[i] / 2, rb = widths[i + 1] / 2;
        QPainterPath seg;
        seg.moveTo(a + n * ra);
        seg.lineTo(b + n * rb);
        seg.lineTo(b - n * rb);
        seg.lineTo(a - n * ra);
        seg.closeSubpath();
        all << seg;
        QPainterPath joint;
        // A disc at each lower joint, and one at the top of the first segment, rounds the corners
        // where quadrilaterals of different widths meet; the pieces stay separate paths and are
        // filled one after another.
        joint.addEllipse(b, rb, rb);
        all << joint;
        if (i == 0) {
            QPainterPath top;
            top.addEllipse(a, ra, ra);
            all << top;
        }
    }
    return all;
}

QPainterPath hoofAt(const QPointF& pastern, const QPointF& top, qreal w) {
    const QPointF d = top - pastern;
    const qreal len = std::hypot(d.x(), d.y());
    // u runs from the pastern joint down to the coronet, and n is perpendicular to it.
    const QPointF u = d / len; // down the pastern
    const QPointF n(-u.y(), u.x());
    // The hoof starts one unit back up the pastern so it overlaps the leg's end, runs 7 units on,
    // and widens by 1.8 on one side and 1.2 on the other: with w = 7.5 it is 7.5 wide at the top
    // and 10.5 at the bottom.
    const QPointF a = top - u * 1.0;
    QPainterPath hoof;
    hoof.moveTo(a + n * (w / 2));
    hoof.lineTo(a - n * (w / 2));
    hoof.lineTo(a + u * 7.0 - n * (w / 2 + 1.8));
    hoof.lineTo(a + u * 7.0 + n * (w / 2 + 1.2));
    hoof.closeSubpath();
    return hoof;
}

// Builds the horse in a fixed order: trunk, neck and head, mane, a turn of the neck for the pose,
// legs with hooves, then the tail. The turn comes after the mane, eye and star exist, since they
// are turned along with the neck.
HorseParts horseParts(Pose pose) {
    HorseParts h;

    QPainterPath trunk;
    trunk.moveTo(80, 60);
    trunk.cubicTo(100, 58, 120, 66, 146, 60);   // back, a little dip
    trunk.cubicTo(166, 56, 182, 64, 184, 82);   // croup and quarters
    trunk.cubicTo(186, 98, 180, 110, 168, 116); // buttock to gaskin
    trunk.cubicTo(142, 120, 112, 118, 92, 114); // belly
    trunk.cubicTo(76, 112, 64, 104, 60, 92);    // girth to breast
    trunk.cubicTo(57, 80, 64, 64, 80, 60);
    trunk.closeSubpath();

    // Head with the upper neck, joined to the shoulders by the lower neck.
    const QRectF headBox(16, 2, 60, 60);
    // Maps head-box coordinates into the horse box by scaling by 0.6 and then moving to (16, 2);
    // the poll at (66, 15) lands at (55.6, 11).
    const QTransform toHead = QTransform()
                                  .translate(headBox.left(), headBox.top())
                                  .scale(headBox.width() / 100.0, headBox.height() / 100.0);
    const QPointF poll = toHead.map(QPointF(66, 15));
    QPainterPath crest; // poll to withers
    crest.moveTo(poll);
    crest.cubicTo(78, 24, 92, 44, 104, 61);
    // The neck reuses the crest as its top edge, so the mane sampled from crest lies along it,
    // then runs down to the chest at (66, 104) and back up to the throat at head point (70, 60).
    QPainterPath neck = crest;
    neck.lineTo(66, 104);
    neck.cubicTo(56, 86, 54, 70, toHead.map(QPointF(70, 60)).x(), toHead.map(QPointF(70, 60)).y());
    neck.closeSubpath();
    // United with the head into one outline so the gradient fill shows no seam where neck and head
    // overlap.
    QPainterPath neckAndHead = toHead.map(headPath()).united(neck);

    // Mane: locks hanging from the crest.
    QPainterPath mane;
    {
        const int steps = 20;
        QList<QPointF> top, low;
        for (int i = 0; i <= steps; ++i) {
            const qreal t = qreal(i) / steps;
            // Twenty-one samples from the poll (t = 0) to the withers (t = 1).
            const QPointF pt = crest.pointAtPercent(t);
            // angleAtPercent gives degrees counter-clockwise with y pointing up, so the sine is
            // negated for the image's y-down axis.
            const qreal ang = qDegreesToRadians(crest.angleAtPercent(t));
            const QPointF tan(std::cos(ang), -std::sin(ang));
            const QPointF in(-tan.y(), tan.x()); // into the neck
            // Depths alternate 5 and 9.5 to make separate locks and shrink toward the withers: at
            // t = 1 they are 2.75 and about 5.2.
            const qreal depth = (i % 2 == 0 ? 5.0 : 9.5) * (1.0 - 0.45 * t);
            // The upper edge sits 0.6 outside the crest so no sliver of coat shows between crest
            // and mane.
            top << pt - in * 0.6;
            low << pt + in * depth;
        }
        mane.moveTo(top.first());
        for (const QPointF& q : top)
            mane.lineTo(q);
        // The lower edge is walked backwards so the two edges form one closed band instead of a
        // crossed outline.
        for (auto it = low.crbegin(); it != low.crend(); ++it)
            mane.lineTo(*it);
        mane.closeSubpath();
        // forelock
        QPainterPath lock;
        lock.moveTo(toHead.map(QPointF(60, 12)));
        lock.lineTo(toHead.map(QPointF(50, 16)));
        lock.lineTo(toHead.map(QPointF(46, 26)));
        lock.lineTo(toHead.map(QPointF(53, 21)));
        lock.lineTo(toHead.map(QPointF(52, 28)));
        lock.lineTo(toHead.map(QPointF(64, 18)));
        lock.closeSubpath();
        mane.addPath(lock);
    }
    QPointF eye = toHead.map(kHeadEye);
    QPointF star = toHead.map(QPointF(37, 30));

    QTransform neckTurn;
    const QPointF pivot(80, 84);
    neckTurn.translate(pivot.x(), pivot.y());
    // Rotation is about the base of the neck at (80, 84); all three angles are negative, which in
    // Qt's y-down coordinates turns counter-clockwise and so lowers the left-facing head: 58° for
    // Grazing, 16° for Galloping, 7° for Standing.
    neckTurn.rotate(pose == Pose::Grazing ? -58 : pose == Pose::Galloping ? -16 : -7);
    neckTurn.translate(-pivot.x(), -pivot.y());
    // Head, mane, eye and star all take the same transform, so the eye and star stay on the turned
    // head.
    neckAndHead = neckTurn.map(neckAndHead);
    mane = neckTurn.map(mane);
    eye = neckTurn.map(eye);
    star = neckTurn.map(star);

    // Legs: joints from the top down to the coronet, each with a width.
    QList<QPainterPath> nearLegs, farLegs;
    // Joints run from the top of the leg down to the coronet; the last two joints and the last
    // width set the hoof. Near legs end up in the body list, far legs are drawn darker behind it.
    auto leg = [&](bool near, std::vector<QPointF> pts, std::vector<qreal> w) {
        (near ? nearLegs : farLegs) << limb(pts, w);
        (near ? h.nearHooves : h.farHooves).addPath(hoofAt(pts[pts.size() - 2], pts.back(), w.back()));
    };
    // Five widths for the five joints of each leg; hind legs start broader at the top, 26 against
    // 18.
    const std::vector<qreal> fore{18, 11, 8, 9, 7.5};
    const std::vector<qreal> hind{26, 12, 8, 9, 7.5};
    // In the gallop each leg has its own shape; standing and grazing share one set of
    // near-straight legs with coronets at y = 159.
    if (pose == Pose::Galloping) {
        leg(false, {{88, 100}, {70, 118}, {56, 112}, {48, 116}, {42, 122}}, fore);     // reaching
        leg(true, {{76, 100}, {72, 126}, {84, 140}, {84, 146}, {80, 152}}, fore);      // folded
        leg(false, {{160, 98}, {178, 124}, {192, 142}, {196, 150}, {202, 156}}, hind); // pushing off
        leg(true, {{168, 98}, {158, 128}, {142, 138}, {136, 144}, {128, 150}}, hind);  // coming under
    } else {
        leg(false, {{90, 104}, {91, 132}, {92, 150}, {92, 154}, {89, 159}}, fore);
        leg(true, {{74, 100}, {75, 132}, {75, 150}, {75, 154}, {72, 159}}, fore);
        leg(false, {{152, 100}, {160, 134}, {154, 150}, {154, 154}, {151, 159}}, hind);
        leg(true, {{166, 98}, {177, 134}, {170, 150}, {170, 154}, {167, 159}}, hind);
    }

    QPainterPath tail;
    // The galloping tail streams out behind; in the other poses it hangs down to about y = 151.
    if (pose == Pose::Galloping) {
        tail.moveTo(178, 64);
        tail.cubicTo(196, 58, 208, 66, 218, 80);
        tail.cubicTo(212, 84, 206, 82, 202, 80);
        tail.cubicTo(205, 88, 202, 94, 196, 96);
        tail.cubicTo(194, 84, 188, 76, 180, 74);
        tail.closeSubpath();
    } else {
        tail.moveTo(178, 64);
        tail.cubicTo(196, 68, 198, 108, 196, 146);
        tail.cubicTo(190, 151, 183, 151, 178, 146);
        tail.cubicTo(184, 124, 186, 96, 176, 74);
        tail.closeSubpath();
    }

    // Order in body is drawing order: the trunk first, then neck and head, then the near legs over
    // them.
    h.body << trunk << neckAndHead << nearLegs;
    h.farLegs = farLegs;
    h.mane = mane;
    h.tail = tail;
    h.eye = eye;
    h.star = star;
    return h;
}

// star adds a white mark on the forehead; the other fields are the fill colours drawHorse uses.
struct Coat {
    QColor body;   // main colour
    QColor shade;  // lower / far side
    QColor points; // mane and tail
    QColor hoof;
    bool star = false;
};

// Draws a horse fitted into rect (proportions kept).
void drawHorse(QPainter& p, const QRectF& rect, Pose pose, const Coat& coat, bool mirror = false) {
    const HorseParts h = horseParts(pose);
    p.save();
    // Uniform scale fitting kHorseBox into rect: the splash's 44 x 34 rectangle gives min(0.2,
    // 0.2) = 0.2.
    const qreal s = qMin(rect.width() / kHorseBox.width(), rect.height() / kHorseBox.height());
    p.translate(rect.center());
    // A negative x scale mirrors about the rectangle's centre, so mirrored horses face right.
    p.scale(mirror ? -s : s, s);
    p.translate(-kHorseBox.center());

    p.setPen(Qt::NoPen);
    // Far legs and hooves come first and darker, then the tail, so the body drawn next covers
    // their tops and the tail's root.
    p.setBrush(coat.shade.darker(115));
    for (const QPainterPath& piece : h.farLegs)
        p.drawPath(piece);
    p.setBrush(coat.hoof.darker(120));
    p.drawPath(h.farHooves);

    p.setBrush(coat.points);
    p.drawPath(h.tail);

    // The gradient runs from y = 40 to 160 in horse-box units, so it scales with the horse:
    // lighter on the back, the shade colour at belly and legs.
    QLinearGradient g(0, 40, 0, 160);
    g.setColorAt(0.0, coat.body.lighter(112));
    g.setColorAt(0.45, coat.body);
    g.setColorAt(1.0, coat.shade);
    p.setBrush(g);
    for (const QPainterPath& piece : h.body)
        p.drawPath(piece);
    p.setBrush(coat.points);
    p.drawPath(h.mane);
    p.setBrush(coat.hoof);
    p.drawPath(h.nearHooves);

    if (coat.star) {
        QPainterPath star;
        // Ten points 36° apart starting straight up, alternating radius 3.4 and 1.4, make a
        // five-pointed star around h.star.
        for (int i = 0; i < 10; ++i) {
            const qreal r = (i % 2 == 0) ? 3.4 : 1.4;
            const qreal a = -M_PI / 2 + i * M_PI / 5;
            const QPointF pt = h.star + QPointF(r * std::cos(a), r * std::sin(a));
            if (i == 0)
                star.moveTo(pt);
            else
                star.lineTo(pt);
        }
        star.closeSubpath();
        p.setBrush(QColor(250, 248, 240));
        p.drawPath(star);
    }
    p.setBrush(QColor(20, 14, 10));
    // Eye and highlight come last so nothing covers them; their sizes are in horse-box units and
    // scale with the horse.
    p.drawEllipse(h.eye, 2.2, 1.8);
    p.setBrush(QColor(255, 255, 255, 150));
    p.drawEllipse(h.eye + QPointF(-0.6, -0.6), 0.6, 0.6);
    p.restore();
}

// The head silhouette fitted into rect.
void fillHead(QPainter& p, const QRectF& rect, const QBrush& brush, bool mirror = false) {
    // Fills the head outline with brush, fitted by fitPath and optionally mirrored; save and
    // restore keep the caller's pen and brush.
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(brush);
    p.drawPath(fitPath(headPath(), kHeadBox, rect, mirror));
    p.restore();
}

// ---------------------------------------------------------------- splash

void makeSplash() {
    // Painted back to front: sky, sun glow, clouds, hills, meadow, distant horses, fence, the
    // large head, then title, subtitle, version and frame.
    const int W = 632, H = 419;
    QImage img = solidImage(W, H, Qt::black);
    QPainter p(&img);
    smooth(p);

    // Evening sky.
    QLinearGradient sky(0, 0, 0, 300);
    sky.setColorAt(0.00, QColor(24, 40, 82));
    sky.setColorAt(0.45, QColor(62, 98, 150));
    sky.setColorAt(0.78, QColor(214, 146, 120));
    sky.setColorAt(1.00, QColor(250, 204, 130));
    p.fillRect(0, 0, W, 300, sky);

    // Sun low over the hills with its glow.
    const QPointF sun(232, 288);
    QRadialGradient glow(sun, 170);
    glow.setColorAt(0.0, QColor(255, 236, 180, 200));
    glow.setColorAt(0.25, QColor(255, 210, 140, 90));
    glow.setColorAt(1.0, QColor(255, 200, 140, 0));
    // The radial gradient fades to full transparency at radius 170 and pads with that colour
    // beyond it, so filling the whole image only tints the area around the sun.
    p.fillRect(0, 0, W, H, glow);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 240, 200));
    p.drawEllipse(sun, 26, 26);

    // A few thin clouds.
    p.setBrush(QColor(255, 220, 200, 60));
    p.drawRoundedRect(QRectF(60, 200, 180, 7), 3.5, 3.5);
    p.drawRoundedRect(QRectF(120, 214, 140, 5), 2.5, 2.5);
    p.drawRoundedRect(QRectF(300, 180, 120, 5), 2.5, 2.5);
    p.setBrush(QColor(255, 230, 210, 40));
    p.drawRoundedRect(QRectF(330, 226, 90, 4), 2, 2);

    // Far hills.
    QPainterPath far;
    far.moveTo(0, 292);
    far.cubicTo(80, 270, 150, 280, 220, 290);
    far.cubicTo(300, 300, 380, 268, 470, 276);
    far.cubicTo(540, 282, 600, 272, 632, 276);
    far.lineTo(632, H);
    far.lineTo(0, H);
    far.closeSubpath();
    p.setBrush(QColor(96, 112, 120));
    p.drawPath(far);

    // Meadow.
    QPainterPath meadow;
    meadow.moveTo(0, 318);
    meadow.cubicTo(120, 296, 260, 300, 380, 314);
    meadow.cubicTo(480, 326, 560, 306, 632, 304);
    meadow.lineTo(632, H);
    meadow.lineTo(0, H);
    meadow.closeSubpath();
    QLinearGradient grass(0, 300, 0, H);
    grass.setColorAt(0.0, QColor(94, 128, 62));
    grass.setColorAt(1.0, QColor(36, 64, 30));
    p.setBrush(grass);
    p.drawPath(meadow);

    // Horses far off in the meadow.
    Coat far1{QColor(60, 40, 30), QColor(40, 26, 20), QColor(24, 16, 12), QColor(24, 16, 12)};
    // Scaled into rectangles about 40 px wide to look far off; the second is mirrored to face the
    // first.
    drawHorse(p, QRectF(150, 300, 44, 34), Pose::Grazing, far1);
    drawHorse(p, QRectF(204, 296, 38, 30), Pose::Standing, far1, true);

    // A fence running across the meadow.
    p.setPen(QPen(QColor(58, 40, 28), 2.2, Qt::SolidLine, Qt::RoundCap));
    // The fence drops 0.03 px per px to the right: posts every 38 px from x = 20 to 362, the first
    // at y ≈ 338.6 and the last at ≈ 348.9, with rails 18 and 8 px above that line.
    auto fenceY = [](qreal x) { return 338 + 0.03 * x; };
    for (qreal x = 20; x < 380; x += 38) {
        p.drawLine(QPointF(x, fenceY(x) - 22), QPointF(x, fenceY(x) + 4));
    }
    p.setPen(QPen(QColor(58, 40, 28), 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(14, fenceY(14) - 18), QPointF(390, fenceY(390) - 18));
    p.drawLine(QPointF(14, fenceY(14) - 8), QPointF(390, fenceY(390) - 8));

    // The great head, lit from behind by the sun.
    const QRectF headRect(360, 72, 330, 380);
    const QPainterPath head = fitPath(headPath(), kHeadBox, headRect);
    const QPainterPath mane = fitPath(maneOnHead(), kHeadBox, headRect);
    QLinearGradient hg(360, 0, 632, 0);
    hg.setColorAt(0.0, QColor(58, 34, 30));
    hg.setColorAt(1.0, QColor(22, 14, 16));
    // A warm outline pen gives a rim of light along the silhouette.
    p.setPen(QPen(QColor(255, 196, 140, 170), 2.0));
    p.setBrush(hg);
    p.drawPath(head);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(14, 8, 10));
    // Intersecting with the head keeps the mane inside the outline.
    p.drawPath(mane.intersected(head));
    // Rebuilds fitPath's transform for the same box, so the eye and nostril land on the fitted
    // head; the eye at (42, 33) maps to about (498.6, 205.9).
    const QTransform ht = [&] {
        const qreal s = qMin(headRect.width() / 100.0, headRect.height() / 100.0);
        QTransform t;
        t.translate(headRect.center().x(), headRect.center().y());
        t.scale(s, s);
        t.translate(-50, -50);
        return t;
    }();
    p.setBrush(QColor(10, 6, 6));
    p.drawEllipse(ht.map(kHeadEye), 8, 6);
    p.setBrush(QColor(255, 220, 180, 140));
    p.drawEllipse(ht.map(kHeadEye) + QPointF(-2.5, -2), 2, 1.6);
    p.setBrush(QColor(12, 6, 6));
    p.drawEllipse(ht.map(kHeadNostril), 4.5, 7);

    // Title.
    QFont title(QStringLiteral("P052"));
    title.setPixelSize(70);
    title.setBold(true);
    title.setItalic(true);
    p.setFont(title);
    const QPointF titleAt(34, 104);
    QPainterPath titlePath;
    // The title becomes a path so it can be filled with a gradient and its shadow drawn by
    // shifting the same path.
    titlePath.addText(titleAt, title, QStringLiteral("Bloodlinery"));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 90));
    p.drawPath(titlePath.translated(2.5, 3));
    QLinearGradient tg(0, 50, 0, 110);
    tg.setColorAt(0.0, QColor(255, 248, 226));
    tg.setColorAt(1.0, QColor(240, 208, 140));
    p.setBrush(tg);
    p.drawPath(titlePath);

    // The rule under the title ends where the title's outline ends, so it follows whatever font
    // was actually used.
    const qreal titleRight = titlePath.boundingRect().right();
    p.setPen(QPen(QColor(240, 208, 140, 200), 1.2));
    p.drawLine(QPointF(38, 122), QPointF(titleRight, 122));

    QFont sub(QStringLiteral("P052"));
    sub.setPixelSize(23);
    sub.setItalic(true);
    p.setFont(sub);
    p.setPen(QColor(0, 0, 0, 80));
    // The shadow goes first, 1.5 px down and right, then the text over it.
    p.drawText(QPointF(40 + 1.5, 150 + 1.5), QStringLiteral("Pedigrees for horse breeders"));
    p.setPen(QColor(250, 240, 220));
    p.drawText(QPointF(40, 150), QStringLiteral("Pedigrees for horse breeders"));

    QFont small(QStringLiteral("DejaVu Sans"));
    small.setPixelSize(12);
    p.setFont(small);
    p.setPen(QColor(255, 255, 255, 200));
    p.drawText(QPointF(18, H - 16), QStringLiteral("Version 1.0"));

    // Thin frame.
    p.setPen(QPen(QColor(240, 208, 140, 150), 1));
    p.setBrush(Qt::NoBrush);
    // Half-pixel coordinates put the 1 px line on pixel centres, so it is crisp instead of blurred
    // across two rows.
    p.drawRect(QRectF(4.5, 4.5, W - 9, H - 9));
    p.end();
    save(img, QStringLiteral("splash.png"), "PNG");
}

// ---------------------------------------------------------------- tool bar

const int TBW = 24, TBH = 22;

// Gives each tool-bar picture a fresh transparent TBW x TBH canvas with smoothing on, runs the
// drawing callback and ends painting before the image is returned.
QImage toolImage(const std::function<void(QPainter&)>& draw) {
    QImage img = transparentImage(TBW, TBH);
    QPainter p(&img);
    smooth(p);
    draw(p);
    p.end();
    return img;
}

// Four symmetric curves run from the bottom point up each side and into the dip at the top centre;
// for s = 12 the point is 5.7 below c and the dip 3 above it.
QPainterPath heartPath(const QPointF& c, qreal s) {
    // s = width of the heart
    const qreal h = s / 2;
    QPainterPath p;
    p.moveTo(c.x(), c.y() + h * 0.95);
    p.cubicTo(c.x() - h * 0.7, c.y() + h * 0.45, c.x() - h * 1.05, c.y() + h * 0.05, c.x() - h,
              c.y() - h * 0.35);
    p.cubicTo(c.x() - h * 0.95, c.y() - h * 0.95, c.x() - h * 0.2, c.y() - h * 1.05, c.x(), c.y() - h * 0.5);
    p.cubicTo(c.x() + h * 0.2, c.y() - h * 1.05, c.x() + h * 0.95, c.y() - h * 0.95, c.x() + h,
              c.y() - h * 0.35);
    p.cubicTo(c.x() + h * 1.05, c.y() + h * 0.05, c.x() + h * 0.7, c.y() + h * 0.45, c.x(), c.y() + h * 0.95);
    p.closeSubpath();
    return p;
}

// A white page with an optional dog-ear of size fold, where 0 draws a plain rectangle, and lines
// of text across it.
void sheet(QPainter& p, const QRectF& r, qreal fold, int lines, const QColor& lineColour) {
    QPainterPath s;
    s.moveTo(r.topLeft());
    s.lineTo(r.right() - fold, r.top());
    s.lineTo(r.right(), r.top() + fold);
    s.lineTo(r.bottomRight());
    s.lineTo(r.bottomLeft());
    s.closeSubpath();
    p.setPen(QPen(QColor(110, 116, 128), 1));
    p.setBrush(QColor(255, 255, 255));
    p.drawPath(s);
    if (fold > 0) {
        QPainterPath f;
        f.moveTo(r.right() - fold, r.top());
        f.lineTo(r.right() - fold, r.top() + fold);
        f.lineTo(r.right(), r.top() + fold);
        p.setBrush(QColor(214, 218, 226));
        p.drawPath(f);
    }
    p.setPen(QPen(lineColour, 1));
    // The lines share the height less 2 px at top and bottom; an 18 px page with 4 lines gives a
    // gap of 2.8 and a first line at floor(r.top() + 4.8) + 0.5.
    const qreal gap = (r.height() - 4) / (lines + 1);
    for (int i = 1; i <= lines; ++i) {
        // Floored, then offset by 0.5, so each 1 px line sits on a single pixel row.
        const qreal y = std::floor(r.top() + 2 + i * gap) + 0.5;
        // The first line stops short of the folded corner; the others run to 2.5 inside the right
        // edge.
        const qreal right = (i == 1 && fold > 0) ? r.right() - fold - 1.5 : r.right() - 2.5;
        p.drawLine(QPointF(r.left() + 2.5, y), QPointF(right, y));
    }
}

// Each callback draws into a 24 x 22 canvas; the .5 coordinates throughout keep 1 px outlines on
// pixel centres.
void makeToolBar() {
    // Back up: a floppy disk.
    save(toolImage([](QPainter& p) {
             QPainterPath body;
             body.moveTo(3.5, 2.5);
             body.lineTo(18.5, 2.5);
             body.lineTo(20.5, 4.5);
             body.lineTo(20.5, 19.5);
             body.lineTo(3.5, 19.5);
             body.closeSubpath();
             QLinearGradient g(0, 2, 0, 20);
             g.setColorAt(0, QColor(70, 112, 190));
             g.setColorAt(1, QColor(34, 62, 128));
             p.setPen(QPen(QColor(20, 36, 80), 1));
             p.setBrush(g);
             p.drawPath(body);
             // metal shutter
             p.setPen(QPen(QColor(120, 126, 136), 1));
             p.setBrush(QColor(214, 218, 224));
             p.drawRect(QRectF(7.5, 2.5, 9, 6));
             p.setPen(Qt::NoPen);
             p.setBrush(QColor(50, 60, 80));
             p.drawRect(QRectF(13, 4, 2, 3.5));
             // label
             p.setPen(QPen(QColor(150, 150, 150), 1));
             p.setBrush(QColor(250, 250, 246));
             p.drawRect(QRectF(6.5, 11.5, 11, 8));
             p.setPen(QPen(QColor(200, 70, 60), 1));
             p.drawLine(QPointF(8, 14.5), QPointF(16, 14.5));
             p.setPen(QPen(QColor(150, 160, 180), 1));
             p.drawLine(QPointF(8, 16.5), QPointF(16, 16.5));
         }),
         QStringLiteral("tb_backup.png"), "PNG");

    // Select a horse: a horse head under a magnifying glass.
    save(toolImage([](QPainter& p) {
             QLinearGradient g(0, 0, 0, 22);
             g.setColorAt(0, QColor(164, 100, 54));
             g.setColorAt(1, QColor(110, 62, 30));
             p.setPen(QPen(QColor(70, 38, 18), 0.8));
             p.setBrush(g);
             const QRectF hr(-0.5, 0.5, 19, 19);
             // The head fills a 19 x 19 box shifted slightly up and left, leaving room for the
             // glass at the lower right.
             p.drawPath(fitPath(headPath(), kHeadBox, hr));
             p.setPen(Qt::NoPen);
             p.setBrush(QColor(40, 20, 8));
             // Scaling kHeadEye by 0.19 from the box's corner matches fitPath because the box is
             // square: both put the eye at about (7.5, 6.8).
             p.drawEllipse(hr.topLeft() + kHeadEye * 0.19, 1.0, 0.9);
             p.setBrush(QColor(40, 20, 8, 200));
             // Drawn whole, not clipped to the head, in a semi-transparent brown.
             p.drawPath(fitPath(maneOnHead(), kHeadBox, hr));
             // glass
             const QPointF c(16.5, 13.5);
             p.setPen(QPen(QColor(40, 44, 52), 1.6));
             p.setBrush(QColor(200, 232, 255, 150));
             p.drawEllipse(c, 4.2, 4.2);
             p.setPen(QPen(QColor(255, 255, 255, 220), 1.0));
             p.setBrush(Qt::NoBrush);
             // Arc angles are in sixteenths of a degree: a 70° highlight starting at 100°, on the
             // upper left of the lens.
             p.drawArc(QRectF(c.x() - 2.6, c.y() - 2.6, 5.2, 5.2), 100 * 16, 70 * 16);
             p.setPen(QPen(QColor(40, 44, 52), 2.8, Qt::SolidLine, Qt::RoundCap));
             p.drawLine(QPointF(19.8, 16.8), QPointF(22.2, 19.8));
         }),
         QStringLiteral("tb_select.png"), "PNG");

    // Hypothetical mating: two hearts.
    save(toolImage([](QPainter& p) {
             p.setPen(QPen(QColor(120, 20, 40), 1));
             QLinearGradient g1(0, 2, 0, 16);
             g1.setColorAt(0, QColor(255, 140, 170));
             g1.setColorAt(1, QColor(214, 70, 110));
             p.setBrush(g1);
             // The smaller, paler heart is drawn first, behind; the larger red one overlaps its
             // lower left.
             p.drawPath(heartPath(QPointF(15.5, 8), 12));
             QLinearGradient g2(0, 8, 0, 21);
             g2.setColorAt(0, QColor(240, 60, 60));
             g2.setColorAt(1, QColor(170, 16, 28));
             p.setBrush(g2);
             p.drawPath(heartPath(QPointF(8.5, 13.5), 13));
             p.setPen(QPen(QColor(255, 255, 255, 170), 1.2, Qt::SolidLine, Qt::RoundCap));
             p.setBrush(Qt::NoBrush);
             p.drawArc(QRectF(4.5, 9.5, 4, 4), 100 * 16, 80 * 16);
         }),
         QStringLiteral("tb_hypo.png"), "PNG");

    // Add a horse: a page with a green plus.
    save(toolImage([](QPainter& p) {
             sheet(p, QRectF(3.5, 1.5, 13, 18), 4, 4, QColor(150, 170, 200));
             const QPointF c(16.5, 15.5);
             QRadialGradient g(c + QPointF(-1.5, -1.5), 6);
             g.setColorAt(0, QColor(110, 210, 100));
             g.setColorAt(1, QColor(30, 140, 40));
             p.setPen(QPen(QColor(20, 100, 30), 1));
             p.setBrush(g);
             p.drawEllipse(c, 5.5, 5.5);
             p.setPen(Qt::NoPen);
             p.setBrush(Qt::white);
             // Two 7 x 2 white bars crossing at the disc's centre form the plus.
             p.drawRect(QRectF(c.x() - 3.5, c.y() - 1, 7, 2));
             p.drawRect(QRectF(c.x() - 1, c.y() - 3.5, 2, 7));
         }),
         QStringLiteral("tb_add.png"), "PNG");

    // Print: a printer.
    save(toolImage([](QPainter& p) {
             // paper going in
             p.setPen(QPen(QColor(120, 120, 130), 1));
             p.setBrush(Qt::white);
             p.drawRect(QRectF(6.5, 1.5, 11, 7));
             // body
             QLinearGradient g(0, 7, 0, 17);
             g.setColorAt(0, QColor(196, 200, 208));
             g.setColorAt(1, QColor(120, 126, 138));
             p.setPen(QPen(QColor(64, 68, 78), 1));
             p.setBrush(g);
             // The paper going in is drawn before the body so the body hides its lower part; the
             // printed page then comes out over the body.
             p.drawRoundedRect(QRectF(1.5, 7.5, 21, 9), 1.5, 1.5);
             p.setPen(Qt::NoPen);
             p.setBrush(QColor(60, 200, 70));
             p.drawRect(QRectF(18, 9.5, 2, 1.5));
             p.setBrush(QColor(70, 74, 84));
             p.drawRect(QRectF(5, 13, 14, 1.5));
             // printed page coming out
             p.setPen(QPen(QColor(120, 120, 130), 1));
             p.setBrush(Qt::white);
             p.drawRect(QRectF(5.5, 13.5, 13, 7));
             p.setPen(QPen(QColor(70, 90, 150), 1));
             p.drawLine(QPointF(7.5, 16.5), QPointF(16.5, 16.5));
             p.drawLine(QPointF(7.5, 18.5), QPointF(13.5, 18.5));
         }),
         QStringLiteral("tb_print.png"), "PNG");

    // Exit: a door with an arrow going out.
    save(toolImage([](QPainter& p) {
             // door frame and dark doorway
             p.setPen(QPen(QColor(80, 60, 40), 1));
             p.setBrush(QColor(40, 34, 30));
             // The dark doorway is drawn first, then the open leaf over its left side.
             p.drawRect(QRectF(3.5, 1.5, 11, 19));
             // open door leaf
             QPainterPath leaf;
             leaf.moveTo(3.5, 1.5);
             leaf.lineTo(9.5, 3.5);
             leaf.lineTo(9.5, 21.5);
             leaf.lineTo(3.5, 20.5);
             leaf.closeSubpath();
             QLinearGradient g(3, 0, 10, 0);
             g.setColorAt(0, QColor(196, 128, 70));
             g.setColorAt(1, QColor(140, 84, 40));
             p.setPen(QPen(QColor(90, 50, 22), 1));
             p.setBrush(g);
             p.drawPath(leaf);
             p.setPen(Qt::NoPen);
             p.setBrush(QColor(250, 210, 90));
             p.drawEllipse(QPointF(8, 12), 1, 1);
             // arrow
             QPainterPath arrow;
             arrow.moveTo(11, 9);
             arrow.lineTo(17, 9);
             arrow.lineTo(17, 5.5);
             arrow.lineTo(23, 11);
             arrow.lineTo(17, 16.5);
             arrow.lineTo(17, 13);
             arrow.lineTo(11, 13);
             arrow.closeSubpath();
             QLinearGradient ag(0, 5, 0, 17);
             ag.setColorAt(0, QColor(110, 210, 90));
             ag.setColorAt(1, QColor(30, 140, 40));
             p.setPen(QPen(QColor(16, 90, 24), 1));
             p.setBrush(ag);
             p.drawPath(arrow);
         }),
         QStringLiteral("tb_exit.png"), "PNG");

    // Undo: an arrow curving back.
    save(toolImage([](QPainter& p) {
             QPainterPath curve;
             curve.moveTo(8, 8.5);
             curve.lineTo(13, 8.5);
             curve.cubicTo(18, 8.5, 20.5, 11.5, 20.5, 14.5);
             curve.cubicTo(20.5, 17.5, 18, 19.5, 14, 19.5);
             curve.lineTo(11, 19.5);
             // Flat caps end the band squarely where it meets the arrow head.
             const QPainterPath band = strokeOf(curve, 3.6, Qt::FlatCap);
             QPainterPath head;
             head.moveTo(1.5, 8.5);
             head.lineTo(9, 2);
             head.lineTo(9, 15);
             head.closeSubpath();
             // Uniting band and head and simplifying gives one outline, so the stroke does not
             // cross the join.
             const QPainterPath arrow = band.united(head).simplified();
             QLinearGradient g(0, 2, 0, 21);
             g.setColorAt(0, QColor(90, 150, 230));
             g.setColorAt(1, QColor(30, 80, 170));
             p.setPen(QPen(QColor(16, 44, 110), 1));
             p.setBrush(g);
             p.drawPath(arrow);
         }),
         QStringLiteral("tb_undo.png"), "PNG");

    // Help: a question mark on a blue disc.
    save(toolImage([](QPainter& p) {
             const QPointF c(12, 11);
             QRadialGradient g(c + QPointF(-3, -3), 12);
             g.setColorAt(0, QColor(110, 170, 240));
             g.setColorAt(1, QColor(24, 72, 160));
             p.setPen(QPen(QColor(16, 44, 110), 1));
             p.setBrush(g);
             p.drawEllipse(c, 9.5, 9.5);
             QFont f(QStringLiteral("DejaVu Sans"));
             f.setPixelSize(15);
             f.setBold(true);
             QPainterPath q;
             q.addText(0, 0, f, QStringLiteral("?"));
             const QRectF b = q.boundingRect();
             // The glyph is centred by its own outline's bounding box rather than by font metrics,
             // so it sits in the middle of the disc.
             q.translate(c - b.center());
             p.setPen(Qt::NoPen);
             p.setBrush(Qt::white);
             p.drawPath(q);
         }),
         QStringLiteral("tb_help.png"), "PNG");
}

// ---------------------------------------------------------------- icons

void makeProgramIcon() {
    // A 64 x 64 icon: a red disc with a gold ring and, inside it, a light head with its shadow,
    // mane and eye.
    QImage img = transparentImage(64, 64);
    QPainter p(&img);
    smooth(p);
    const QPointF c(32, 32);
    QRadialGradient g(c + QPointF(-10, -12), 40);
    g.setColorAt(0, QColor(190, 50, 60));
    g.setColorAt(1, QColor(96, 14, 26));
    p.setPen(QPen(QColor(226, 186, 100), 2.5));
    p.setBrush(g);
    p.drawEllipse(c, 29.5, 29.5);

    QPainterPath disc;
    disc.addEllipse(c, 28, 28);
    // Clipping to a disc of radius 28, just inside the ring, cuts the neck off at the ring.
    p.setClipPath(disc);
    const QRectF hr(12, 9, 46, 52);
    QLinearGradient hg(0, 10, 0, 60);
    hg.setColorAt(0, QColor(255, 246, 220));
    hg.setColorAt(1, QColor(226, 190, 120));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 0, 8, 90));
    // The shadow is the same head shifted 1.5 px down and right, drawn first.
    p.drawPath(fitPath(headPath(), kHeadBox, hr.translated(1.5, 1.5)));
    p.setBrush(hg);
    const QPainterPath head = fitPath(headPath(), kHeadBox, hr);
    p.drawPath(head);
    p.setBrush(QColor(200, 150, 80));
    p.drawPath(fitPath(maneOnHead(), kHeadBox, hr).intersected(head));
    const qreal s = qMin(hr.width(), hr.height()) / 100.0;
    // The eye follows fitPath by hand: s = 0.46 for the 46 x 52 box centred at (35, 35), so (42,
    // 33) maps to about (31.3, 27.2).
    const QPointF eye = hr.center() + (kHeadEye - QPointF(50, 50)) * s;
    p.setBrush(QColor(96, 14, 26));
    p.drawEllipse(eye, 1.6, 1.3);
    p.end();
    save(img, QStringLiteral("bloodlinery.png"), "PNG");
}

void makePageIcon(bool landscape) {
    QImage img = transparentImage(32, 32);
    QPainter p(&img);
    smooth(p);
    // Landscape and portrait pages swap width and height and carry 4 or 6 lines, over a shadow 1.5
    // px down and right.
    const QRectF r = landscape ? QRectF(2.5, 6.5, 26, 19) : QRectF(6.5, 2.5, 19, 26);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 60));
    p.drawRect(r.translated(1.5, 1.5));
    sheet(p, r, 5, landscape ? 4 : 6, QColor(90, 120, 180));
    p.end();
    const QString name = landscape ? QStringLiteral("landscap.ico") : QStringLiteral("portrait.ico");
    // Converted from premultiplied to plain ARGB32 before the ICO is written.
    save(img.convertToFormat(QImage::Format_ARGB32), name, "ICO");
}

void makeBlank() {
    // A plain white 200 x 150 BMP.
    save(solidImage(200, 150, Qt::white), QStringLiteral("blank.bmp"), "BMP");
}

// ---------------------------------------------------------------- animations

const QColor kDialogGrey(239, 239, 239);

// Saves every frame as a PNG in a temporary folder and has convert join them into one looping GIF
// at g_out/name. frames and delays must be the same length and not empty; frames[0] gives the
// printed size.
void writeGif(const QList<QImage>& frames, const QList<int>& delays, const QString& name) {
    QTemporaryDir tmp;
    if (!tmp.isValid())
        fail(QStringLiteral("no temporary folder"));
    QStringList args;
    // -loop 0 makes the GIF repeat forever; +dither turns dithering off when colours are reduced.
    args << QStringLiteral("-loop") << QStringLiteral("0") << QStringLiteral("+dither");
    for (int i = 0; i < frames.size(); ++i) {
        // Three-digit, zero-padded names such as f007.png keep the frames in order on disk.
        const QString f = tmp.filePath(QStringLiteral("f%1.png").arg(i, 3, 10, QLatin1Char('0')));
        if (!frames[i].save(f, "PNG"))
            fail(QStringLiteral("cannot write %1").arg(f));
        // Each -delay applies to the frames named after it, so every frame carries its own delay,
        // in convert's hundredths of a second.
        args << QStringLiteral("-delay") << QString::number(delays[i]) << f;
    }
    const QString out = g_out + QLatin1Char('/') + name;
    // The gif: prefix makes convert write GIF whatever the file's extension, which is how
    // filecopy.avi and Gen.avi hold GIF data.
    args << QStringLiteral("gif:") + out;
    runConvert(args);
    std::printf("wrote %s (%dx%d, %d frames)\n", qPrintable(name), frames[0].width(), frames[0].height(),
                int(frames.size()));
}

// Back and front are drawn in separate calls so something can go between them: the back with its
// tab, then the contents, then the front flap over their lower part.
void drawFolder(QPainter& p, const QRectF& r, bool front) {
    // r: the whole folder; back part with a tab, or the front flap.
    if (!front) {
        QPainterPath back;
        back.moveTo(r.left(), r.top() + 4);
        back.lineTo(r.left() + 2, r.top());
        back.lineTo(r.left() + 18, r.top());
        back.lineTo(r.left() + 21, r.top() + 4);
        back.lineTo(r.right(), r.top() + 4);
        back.lineTo(r.right(), r.bottom());
        back.lineTo(r.left(), r.bottom());
        back.closeSubpath();
        p.setPen(QPen(QColor(150, 104, 20), 1));
        p.setBrush(QColor(222, 168, 60));
        p.drawPath(back);
    } else {
        QPainterPath flap;
        flap.moveTo(r.left() + 4, r.top() + 14);
        flap.lineTo(r.right() + 3, r.top() + 14);
        flap.lineTo(r.right(), r.bottom());
        flap.lineTo(r.left(), r.bottom());
        flap.closeSubpath();
        QLinearGradient g(0, r.top() + 14, 0, r.bottom());
        g.setColorAt(0, QColor(255, 222, 120));
        g.setColorAt(1, QColor(240, 186, 70));
        p.setPen(QPen(QColor(150, 104, 20), 1));
        p.setBrush(g);
        p.drawPath(flap);
    }
}

void makeFileCopy() {
    // Sixteen frames of a sheet flying in an arc from the left folder to the right one.
    const int W = 272, H = 60, N = 16;
    const QRectF leftFolder(10.5, 16.5, 52, 38);
    const QRectF rightFolder(208.5, 16.5, 52, 38);
    QList<QImage> frames;
    QList<int> delays;
    for (int i = 0; i < N; ++i) {
        QImage img = solidImage(W, H, kDialogGrey);
        QPainter p(&img);
        smooth(p);
        drawFolder(p, leftFolder, false);
        drawFolder(p, rightFolder, false);

        // t runs from 0 to 1 inclusive over the frames; x goes from 36 to 236, y rises from 30 to
        // 6 at mid-flight and falls back, and the tilt is zero at both ends and mid-flight,
        // reaching 14° either way at the quarter points.
        const qreal t = qreal(i) / (N - 1);
        const qreal x = 36 + (236 - 36) * t;
        const qreal y = 30 - 24 * std::sin(M_PI * t);
        p.save();
        p.translate(x, y);
        p.rotate(-14 * std::sin(2 * M_PI * t));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 40));
        p.drawRect(QRectF(-8, -10, 17, 22));
        sheet(p, QRectF(-9.5, -11.5, 17, 22), 5, 5, QColor(90, 120, 180));
        p.restore();

        // The front flaps come after the sheet, so it seems to leave one folder and drop into the
        // other.
        drawFolder(p, leftFolder, true);
        drawFolder(p, rightFolder, true);

        // dotted track between the folders
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(170, 176, 190));
        for (int d = 0; d < 12; ++d) {
            const qreal dx = 80 + d * 10;
            p.drawEllipse(QPointF(dx, 50), 1.2, 1.2);
        }
        p.end();
        frames << img;
        // Every frame gets the same delay of 7.
        delays << 7;
    }
    writeGif(frames, delays, QStringLiteral("filecopy.avi"));
}

void makeGen() {
    const int W = 120, H = 120;
    // Boxes of a four-generation chart, laid out left to right.
    struct Box {
        QRectF r;
        int gen;
        int idx;
    };
    QList<Box> boxes;
    // Column x positions and widths for generations 0 to 3; the last column is wider.
    const qreal colX[4] = {9, 33, 57, 81};
    const qreal colW[4] = {18, 18, 18, 22};
    const qreal top = 12, span = 96;
    for (int g = 0; g < 4; ++g) {
        const int n = 1 << g;
        for (int k = 0; k < n; ++k) {
            // Boxes of a generation share the 96 px span evenly: the subject is centred at y = 60,
            // the parents at 36 and 84, the first great-grandparent at 18.
            const qreal cy = top + span * (k + 0.5) / n;
            // Great-grandparent boxes are 8 tall, the others 10; tops are rounded and offset by
            // 0.5 so the outlines are crisp.
            const qreal h = g == 3 ? 8 : 10;
            boxes.push_back({QRectF(colX[g] + 0.5, std::round(cy - h / 2) + 0.5, colW[g], h), g, k});
        }
    }
    // Order of appearance: the subject, then each parent and grandparent in
    // turn, then the great-grandparents two at a time.
    QList<int> stepOfBox(boxes.size());
    for (int b = 0; b < boxes.size(); ++b) {
        const Box& bx = boxes[b];
        // Steps: the subject 0, parents 1 and 2, grandparents 3 to 6, and great-grandparents 7 to
        // 10, two per step, so lastStep is 10.
        stepOfBox[b] = bx.gen < 3 ? (1 << bx.gen) - 1 + bx.idx : 7 + bx.idx / 2;
    }
    const int lastStep = 10;
    // Frames 0 to 10 add one step each, frames 11 to 13 hold the full chart, and frame 14 shows it
    // faded.
    const int N = 15;

    QList<QImage> frames;
    QList<int> delays;
    for (int f = 0; f < N; ++f) {
        const int upTo = qMin(f, lastStep);
        QImage img = solidImage(W, H, kDialogGrey);
        QPainter p(&img);
        smooth(p);
        // sheet of paper
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 40));
        p.drawRect(QRectF(4, 4, 114, 114));
        p.setPen(QPen(QColor(170, 174, 184), 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(2.5, 2.5, 113, 113));

        const bool fading = f == N - 1;
        // The faded last frame draws everything at alpha 90, so the loop steps from a pale chart
        // back to the subject alone.
        const int alpha = fading ? 90 : 255;
        for (int b = 0; b < boxes.size(); ++b) {
            if (stepOfBox[b] > upTo)
                continue;
            const Box& bx = boxes[b];
            // connector from the child
            if (bx.gen > 0) {
                // The child of box idx in generation g is box idx / 2 in generation g - 1; a
                // linear search over all boxes finds it.
                int childIdx = 0;
                for (int c = 0; c < boxes.size(); ++c)
                    if (boxes[c].gen == bx.gen - 1 && boxes[c].idx == bx.idx / 2)
                        childIdx = c;
                const QRectF cr = boxes[childIdx].r;
                // The connector bends at the midpoint between the child's right edge and the
                // parent's left edge.
                const qreal midX = (cr.right() + bx.r.left()) / 2;
                QPainterPath line;
                line.moveTo(cr.right(), cr.center().y());
                line.lineTo(midX, cr.center().y());
                line.lineTo(midX, bx.r.center().y());
                line.lineTo(bx.r.left(), bx.r.center().y());
                p.setPen(QPen(QColor(110, 116, 130, alpha), 1));
                p.setBrush(Qt::NoBrush);
                p.drawPath(line);
            }
            // Even indices get the blue colours and odd ones pink; the subject is gold.
            const bool sire = bx.gen == 0 ? true : bx.idx % 2 == 0;
            QColor fill =
                bx.gen == 0 ? QColor(250, 230, 170) : (sire ? QColor(196, 218, 250) : QColor(250, 206, 220));
            QColor edge =
                bx.gen == 0 ? QColor(170, 130, 40) : (sire ? QColor(60, 100, 170) : QColor(170, 70, 100));
            fill.setAlpha(alpha);
            edge.setAlpha(alpha);
            p.setPen(QPen(edge, 1));
            p.setBrush(fill);
            p.drawRect(bx.r);
            // a "name" line in the box
            p.setPen(QPen(QColor(80, 80, 90, alpha), 1));
            const qreal ly = std::floor(bx.r.center().y()) + 0.5;
            p.drawLine(QPointF(bx.r.left() + 3, ly), QPointF(bx.r.right() - (bx.gen == 3 ? 6 : 4), ly));
        }

        // the pen drawing the newest box
        if (f <= lastStep) {
            QRectF latest;
            for (int b = 0; b < boxes.size(); ++b)
                if (stepOfBox[b] == upTo)
                    latest = boxes[b].r;
            const QPointF tip(latest.right() - 2, latest.bottom() - 1);
            p.save();
            p.translate(tip);
            // The pen leans one way over the upper half and the other way over the lower, with its
            // point at the newest box's lower right corner.
            p.rotate(latest.center().y() < H / 2 ? 50 : -50);
            QPainterPath pen;
            pen.moveTo(0, 0);
            pen.lineTo(5, -2.2);
            pen.lineTo(19, -2.2);
            pen.lineTo(19, 2.2);
            pen.lineTo(5, 2.2);
            pen.closeSubpath();
            p.setPen(QPen(QColor(60, 40, 20), 0.8));
            p.setBrush(QColor(240, 180, 60));
            p.drawPath(pen);
            p.setBrush(QColor(250, 230, 190));
            QPainterPath point;
            point.moveTo(0, 0);
            point.lineTo(5, -2.2);
            point.lineTo(5, 2.2);
            point.closeSubpath();
            p.drawPath(point);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(40, 40, 40));
            p.drawEllipse(QPointF(0.8, 0), 0.9, 0.9);
            p.setBrush(QColor(230, 120, 140));
            p.drawRect(QRectF(19, -2.2, 3, 4.4));
            p.restore();
        }
        p.end();
        frames << img;
        // Delays: 14 while building, 40 on the frame that completes the chart, 30 for the frames
        // after it, and 14 for the faded last frame.
        delays << (f == lastStep ? 40 : (f > lastStep && !fading) ? 30 : 14);
    }
    writeGif(frames, delays, QStringLiteral("Gen.avi"));
}

// ---------------------------------------------------------------- horse pictures

void nameInCorner(QPainter& p, const QSize& size, const QString& name, const QColor& colour) {
    QFont f(QStringLiteral("DejaVu Sans"));
    // The text grows with the picture but never below 12 px: 480 px high gives 16, 300 gives 12.
    f.setPixelSize(qMax(12, size.height() / 30));
    p.setFont(f);
    const QFontMetricsF fm(f);
    // Right-aligned 10 px from the right edge, with the baseline placed so the descent ends 8 px
    // above the bottom.
    const QPointF at(size.width() - fm.horizontalAdvance(name) - 10, size.height() - fm.descent() - 8);
    p.setPen(QColor(0, 0, 0, 110));
    p.drawText(at + QPointF(1, 1), name);
    p.setPen(colour);
    p.drawText(at, name);
}

// Each cloud is three overlapping ellipses centred in the top 6% to 36% of the height, 5% to 10%
// of the width across; all positions come from rng, so each call shifts the numbers drawn after
// it.
void clouds(QPainter& p, QRandomGenerator& rng, int w, int h, const QColor& c, int count) {
    p.setPen(Qt::NoPen);
    for (int i = 0; i < count; ++i) {
        const qreal cx = rng.bounded(w);
        const qreal cy = h * (0.06 + 0.3 * rng.generateDouble());
        const qreal s = w * (0.05 + 0.05 * rng.generateDouble());
        p.setBrush(c);
        p.drawEllipse(QPointF(cx, cy), s, s * 0.45);
        p.drawEllipse(QPointF(cx - s * 0.8, cy + s * 0.15), s * 0.7, s * 0.32);
        p.drawEllipse(QPointF(cx + s * 0.9, cy + s * 0.12), s * 0.75, s * 0.34);
    }
}

// A closed band from a wavy top edge down to the bottom of the image: y0 plus two sine waves
// sampled every 4 px, amp setting the larger wave's height and phase shifting both.
QPainterPath hill(int w, int h, qreal y0, qreal amp, qreal phase) {
    QPainterPath p;
    p.moveTo(0, h);
    for (int x = 0; x <= w; x += 4) {
        const qreal y =
            y0 + amp * std::sin(phase + x * 6.0 / w) + amp * 0.4 * std::sin(phase * 2 + x * 13.0 / w);
        p.lineTo(x, y);
    }
    p.lineTo(w, h);
    p.closeSubpath();
    return p;
}

void makePictures() {
    const QString dir = g_out + QStringLiteral("/pictures");
    QDir().mkpath(dir);
    // One generator with a fixed seed serves all five pictures in turn, so the output repeats
    // exactly, and adding or removing a random draw in one picture changes every picture after it.
    QRandomGenerator rng(20240611);

    // Star of Aldoran: a bay with a star, on a summer meadow.
    {
        const int W = 640, H = 480;
        QImage img = solidImage(W, H, Qt::white);
        QPainter p(&img);
        smooth(p);
        QLinearGradient sky(0, 0, 0, H * 0.6);
        sky.setColorAt(0, QColor(70, 130, 210));
        sky.setColorAt(1, QColor(190, 220, 245));
        p.fillRect(img.rect(), sky);
        clouds(p, rng, W, H, QColor(255, 255, 255, 200), 5);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(120, 160, 100));
        p.drawPath(hill(W, H, H * 0.56, 10, 1.0));
        QLinearGradient grass(0, H * 0.6, 0, H);
        grass.setColorAt(0, QColor(110, 170, 70));
        grass.setColorAt(1, QColor(60, 120, 40));
        p.setBrush(grass);
        p.drawPath(hill(W, H, H * 0.64, 6, 2.5));
        // fence
        p.setPen(QPen(QColor(240, 240, 236), 4, Qt::SolidLine, Qt::FlatCap));
        // Posts every 70 px from x = 20, with two rails across the full width.
        for (int x = 20; x < W; x += 70)
            p.drawLine(QPointF(x, H * 0.52), QPointF(x, H * 0.64));
        p.setPen(QPen(QColor(240, 240, 236), 3));
        p.drawLine(QPointF(0, H * 0.55), QPointF(W, H * 0.55));
        p.drawLine(QPointF(0, H * 0.595), QPointF(W, H * 0.595));
        // shadow on the grass
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(30, 60, 20, 80));
        // The shadow goes down before the horse so the hooves stand on it.
        p.drawEllipse(QPointF(W * 0.52, H * 0.9), W * 0.3, H * 0.035);
        Coat bay{QColor(140, 78, 38), QColor(92, 48, 22), QColor(28, 20, 16), QColor(40, 34, 30), true};
        drawHorse(p, QRectF(W * 0.14, H * 0.28, W * 0.74, H * 0.64), Pose::Standing, bay);
        nameInCorner(p, img.size(), QStringLiteral("Star of Aldoran"), Qt::white);
        p.end();
        // JPEG at quality 90, saved directly under the pictures folder rather than through save.
        if (!img.save(dir + QStringLiteral("/star_of_aldoran.jpg"), "JPG", 90))
            fail(QStringLiteral("cannot write star_of_aldoran.jpg"));
        std::printf("wrote pictures/star_of_aldoran.jpg (%dx%d)\n", W, H);
    }

    // Misty Harbor: a grey by the sea on a misty morning (portrait).
    {
        const int W = 360, H = 480;
        QImage img = solidImage(W, H, Qt::white);
        QPainter p(&img);
        smooth(p);
        QLinearGradient sky(0, 0, 0, H * 0.55);
        sky.setColorAt(0, QColor(150, 170, 190));
        sky.setColorAt(1, QColor(220, 226, 230));
        p.fillRect(img.rect(), sky);
        QRadialGradient sun(W * 0.7, H * 0.25, 80);
        sun.setColorAt(0, QColor(255, 250, 235, 220));
        sun.setColorAt(0.25, QColor(255, 250, 235, 160));
        sun.setColorAt(1, QColor(255, 250, 235, 0));
        p.fillRect(img.rect(), sun);
        // sea
        QLinearGradient sea(0, H * 0.5, 0, H * 0.66);
        sea.setColorAt(0, QColor(140, 160, 176));
        sea.setColorAt(1, QColor(100, 124, 144));
        p.fillRect(QRectF(0, H * 0.5, W, H * 0.2), sea);
        p.setPen(QPen(QColor(230, 236, 240, 120), 1.2));
        for (int i = 0; i < 8; ++i) {
            const qreal y = H * 0.52 + i * 7;
            const qreal x = rng.bounded(W - 60);
            p.drawLine(QPointF(x, y), QPointF(x + 30 + rng.bounded(40), y));
        }
        // lighthouse far off
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(120, 130, 140));
        p.drawRect(QRectF(40, H * 0.4, 9, H * 0.1));
        p.setBrush(QColor(150, 80, 80));
        p.drawRect(QRectF(40, H * 0.43, 9, 5));
        p.setBrush(QColor(110, 118, 126));
        p.drawPolygon(QPolygonF({QPointF(38, H * 0.4), QPointF(44.5, H * 0.38), QPointF(51, H * 0.4)}));
        // beach
        QLinearGradient sand(0, H * 0.62, 0, H);
        sand.setColorAt(0, QColor(206, 196, 170));
        sand.setColorAt(1, QColor(160, 146, 120));
        p.setBrush(sand);
        p.drawPath(hill(W, H, H * 0.66, 5, 0.4));
        // mist band
        QLinearGradient mist(0, H * 0.45, 0, H * 0.7);
        mist.setColorAt(0, QColor(240, 242, 244, 0));
        mist.setColorAt(0.5, QColor(240, 242, 244, 110));
        mist.setColorAt(1, QColor(240, 242, 244, 0));
        // The mist band is drawn after the sea, lighthouse and beach so it veils all three.
        p.fillRect(QRectF(0, H * 0.45, W, H * 0.25), mist);
        p.setBrush(QColor(80, 70, 60, 70));
        p.drawEllipse(QPointF(W * 0.5, H * 0.86), W * 0.38, H * 0.03);
        Coat grey{QColor(206, 208, 210), QColor(150, 152, 158), QColor(110, 112, 118), QColor(60, 60, 64)};
        // Mirrored, so the grey faces right; the rectangle spans almost the full width and half
        // the height.
        drawHorse(p, QRectF(W * 0.02, H * 0.38, W * 0.96, H * 0.5), Pose::Standing, grey, true);
        nameInCorner(p, img.size(), QStringLiteral("Misty Harbor"), Qt::white);
        p.end();
        if (!img.save(dir + QStringLiteral("/misty_harbor.jpg"), "JPG", 90))
            fail(QStringLiteral("cannot write misty_harbor.jpg"));
        std::printf("wrote pictures/misty_harbor.jpg (%dx%d)\n", W, H);
    }

    // Copper Penny: a chestnut grazing in an autumn evening (square, GIF).
    {
        const int W = 300, H = 300;
        QImage img = solidImage(W, H, Qt::white);
        QPainter p(&img);
        smooth(p);
        QLinearGradient sky(0, 0, 0, H * 0.62);
        sky.setColorAt(0, QColor(240, 150, 80));
        sky.setColorAt(1, QColor(255, 220, 140));
        p.fillRect(img.rect(), sky);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 244, 200));
        p.drawEllipse(QPointF(W * 0.22, H * 0.5), 22, 22);
        p.setBrush(QColor(170, 110, 60));
        p.drawPath(hill(W, H, H * 0.58, 8, 3.1));
        QLinearGradient field(0, H * 0.62, 0, H);
        field.setColorAt(0, QColor(214, 170, 70));
        field.setColorAt(1, QColor(150, 110, 40));
        p.setBrush(field);
        p.drawPath(hill(W, H, H * 0.64, 4, 0.7));
        // a lone tree
        p.setBrush(QColor(110, 60, 30));
        p.drawRect(QRectF(W * 0.84, H * 0.46, 5, H * 0.16));
        p.setBrush(QColor(190, 90, 40));
        p.drawEllipse(QPointF(W * 0.85, H * 0.43), 22, 18);
        p.setBrush(QColor(160, 70, 30));
        p.drawEllipse(QPointF(W * 0.87, H * 0.46), 14, 10);
        p.setBrush(QColor(80, 50, 20, 80));
        p.drawEllipse(QPointF(W * 0.5, H * 0.88), W * 0.36, H * 0.03);
        Coat chestnut{QColor(196, 98, 44), QColor(138, 62, 26), QColor(226, 170, 110), QColor(70, 50, 36)};
        drawHorse(p, QRectF(W * 0.06, H * 0.4, W * 0.88, H * 0.5), Pose::Grazing, chestnut);
        nameInCorner(p, img.size(), QStringLiteral("Copper Penny"), Qt::white);
        p.end();
        QTemporaryDir tmp;
        const QString png = tmp.filePath(QStringLiteral("copper.png"));
        // The picture goes through a PNG in a temporary folder, and convert cuts it to 256
        // colours, the most a GIF palette holds.
        img.save(png, "PNG");
        runConvert({png, QStringLiteral("-colors"), QStringLiteral("256"),
                    QStringLiteral("gif:") + dir + QStringLiteral("/copper_penny.gif")});
        std::printf("wrote pictures/copper_penny.gif (%dx%d)\n", W, H);
    }

    // Northwind: a black horse in the snow.
    {
        const int W = 400, H = 300;
        QImage img = solidImage(W, H, Qt::white);
        QPainter p(&img);
        smooth(p);
        QLinearGradient sky(0, 0, 0, H * 0.6);
        sky.setColorAt(0, QColor(110, 150, 196));
        sky.setColorAt(1, QColor(214, 228, 240));
        p.fillRect(img.rect(), sky);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(196, 210, 226));
        p.drawPath(hill(W, H, H * 0.5, 14, 0.2));
        // pines
        for (int i = 0; i < 9; ++i) {
            // Nine pines about 46 px apart with up to 15 px of random shift and heights from 40 to
            // 65, each with a white tip of snow.
            const qreal x = 12 + i * 46 + rng.bounded(16);
            const qreal base = H * 0.6;
            const qreal th = 40 + rng.bounded(26);
            p.setBrush(QColor(40, 70, 64));
            p.drawPolygon(QPolygonF(
                {QPointF(x, base - th), QPointF(x - th * 0.28, base), QPointF(x + th * 0.28, base)}));
            p.setBrush(QColor(250, 252, 255));
            p.drawPolygon(QPolygonF({QPointF(x, base - th), QPointF(x - th * 0.09, base - th * 0.7),
                                     QPointF(x + th * 0.08, base - th * 0.75)}));
        }
        QLinearGradient snow(0, H * 0.58, 0, H);
        snow.setColorAt(0, QColor(236, 242, 250));
        snow.setColorAt(1, QColor(206, 218, 236));
        p.setBrush(snow);
        p.drawPath(hill(W, H, H * 0.6, 4, 1.9));
        p.setBrush(QColor(120, 140, 170, 90));
        p.drawEllipse(QPointF(W * 0.5, H * 0.9), W * 0.32, H * 0.03);
        Coat black{QColor(52, 50, 58), QColor(24, 22, 28), QColor(14, 12, 16), QColor(30, 30, 32)};
        drawHorse(p, QRectF(W * 0.12, H * 0.3, W * 0.76, H * 0.62), Pose::Standing, black);
        // falling snow
        p.setBrush(QColor(255, 255, 255, 220));
        // Flakes are drawn after the horse, so some fall in front of it.
        for (int i = 0; i < 90; ++i)
            p.drawEllipse(QPointF(rng.bounded(W), rng.bounded(H)), 1.3, 1.3);
        nameInCorner(p, img.size(), QStringLiteral("Northwind"), QColor(30, 40, 60));
        p.end();
        // BMP, through save, with the subfolder in the name.
        save(img, QStringLiteral("pictures/northwind.bmp"), "BMP");
    }

    // Dusk Runner: a dark bay galloping at dusk.
    {
        const int W = 800, H = 600;
        QImage img = solidImage(W, H, Qt::white);
        QPainter p(&img);
        smooth(p);
        QLinearGradient sky(0, 0, 0, H * 0.7);
        sky.setColorAt(0, QColor(40, 30, 80));
        sky.setColorAt(0.5, QColor(130, 70, 120));
        sky.setColorAt(1, QColor(250, 150, 90));
        p.fillRect(img.rect(), sky);
        p.setPen(Qt::NoPen);
        for (int i = 0; i < 60; ++i) {
            p.setBrush(QColor(255, 255, 240, 80 + rng.bounded(150)));
            const qreal r = 0.6 + rng.generateDouble();
            // Sixty stars in the top 30% of the sky, with random alpha from 80 to 229 and radius
            // from 0.6 to 1.6.
            p.drawEllipse(QPointF(rng.bounded(W), rng.bounded(int(H * 0.3))), r, r);
        }
        p.setBrush(QColor(255, 230, 170));
        p.drawEllipse(QPointF(W * 0.72, H * 0.66), 40, 40);
        p.setBrush(QColor(80, 50, 80));
        p.drawPath(hill(W, H, H * 0.66, 12, 4.0));
        QLinearGradient ground(0, H * 0.7, 0, H);
        ground.setColorAt(0, QColor(60, 44, 56));
        ground.setColorAt(1, QColor(26, 20, 28));
        p.setBrush(ground);
        p.drawPath(hill(W, H, H * 0.72, 6, 1.2));
        p.setBrush(QColor(0, 0, 0, 90));
        p.drawEllipse(QPointF(W * 0.5, H * 0.9), W * 0.26, H * 0.025);
        Coat darkBay{QColor(82, 46, 30), QColor(44, 24, 16), QColor(16, 10, 8), QColor(20, 16, 14)};
        // The only picture in the Galloping pose.
        drawHorse(p, QRectF(W * 0.14, H * 0.3, W * 0.72, H * 0.6), Pose::Galloping, darkBay);
        nameInCorner(p, img.size(), QStringLiteral("Dusk Runner"), QColor(255, 230, 200));
        p.end();
        if (!img.save(dir + QStringLiteral("/dusk_runner.jpg"), "JPG", 90))
            fail(QStringLiteral("cannot write dusk_runner.jpg"));
        std::printf("wrote pictures/dusk_runner.jpg (%dx%d)\n", W, H);
    }
}

} // namespace

int main(int argc, char** argv) {
    // A QGuiApplication must exist before fonts and text painting are used, which the splash,
    // tool-bar help image and picture names need.
    QGuiApplication app(argc, argv);
    // The output folder comes from the first argument, or data/runtime relative to the working
    // folder, and is created if missing.
    g_out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("data/runtime");
    QDir().mkpath(g_out);
    g_convert = QFile::exists(QStringLiteral("/usr/bin/convert")) ? QStringLiteral("/usr/bin/convert")
                                                                  : QStringLiteral("convert");
    // The makers share no state but g_out and g_convert, so their order here only sets the order
    // of output; inside makePictures the order matters through its shared generator.
    makeSplash();
    makeToolBar();
    makeProgramIcon();
    makePageIcon(true);
    makePageIcon(false);
    makeBlank();
    makeFileCopy();
    makeGen();
    makePictures();
    return 0;
}
