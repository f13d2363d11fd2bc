// A host written against the published interface only: it opens libvelmora.so, makes a
// control inside a plain window with velmora_create, and drives it by member identifier,
// as a program that knows nothing of the control's classes would.
//
//   build/embed_control                       # a window with the control; drag men about
//   QT_QPA_PLATFORM=offscreen build/embed_control --grab window.png
//
// The host hears BoardChanged when a man is dragged off the board and prints it, and
// prints each saved property the control reports as changed.
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>
#include <QWidget>
#include <dlfcn.h>

#include <cstdio>
#include <string>
#include <vector>

#include "control/shell/dispatch.h"

namespace {

using namespace velmora;

// The host's handler of BoardChanged: it lets every change through as it is.
class PrintingSink : public IEventSink {
public:
    void BoardChanged(std::string& sourceSquare, std::string& sourceMan, std::string& targetSquare,
                      std::string& targetMan) override
    {
        std::printf("BoardChanged(%s, %s, \"%s\", \"%s\")\n", sourceSquare.c_str(),
                    sourceMan.c_str(), targetSquare.c_str(), targetMan.c_str());
    }
};

// A small store a host would keep with its window's layout.
class HostStore : public IPropertyStore {
public:
    Variant ReadProperty(const std::string&, const Variant& defaultValue) override { return defaultValue; }
    void WriteProperty(const std::string& key, const Variant&, const Variant&) override
    {
        std::printf("saved %s\n", key.c_str());
    }
};

struct Library {
    velmora_create_fn create = nullptr;
    velmora_control_fn control = nullptr;
};

Library open_library()
{
    Library library;
    void* handle = dlopen("libvelmora.so", RTLD_NOW);
    if (!handle) {
        std::fprintf(stderr, "cannot open libvelmora.so: %s\n", dlerror());
        return library;
    }
    library.create = reinterpret_cast<velmora_create_fn>(dlsym(handle, "velmora_create"));
    library.control = reinterpret_cast<velmora_control_fn>(dlsym(handle, "velmora_control"));
    return library;
}

std::int32_t integer(const Variant& value)
{
    const auto* number = std::get_if<std::int32_t>(&value);
    return number ? *number : 0;
}

void report_error(const char* what, const Variant& answer)
{
    if (const auto* error = std::get_if<DispatchError>(&answer))
        std::printf("%s: error %d, %s\n", what, error->code, error->text.c_str());
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const Library library = open_library();
    if (!library.create || !library.control)
        return 1;

    QWidget window;
    window.setWindowTitle("A host of velmora");
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(new QLabel("Set up a position: drag men from the box, off the board to remove them."));
    QWidget* widget = library.create(&window);
    IControl* control = library.control(widget);
    layout->addWidget(widget, 1);

    PrintingSink sink;
    control->SetEventSink(&sink);
    control->SetPropertyChanged([](const std::string& name) { std::printf("changed %s\n", name.c_str()); });
    control->InitProperties();

    auto put = [&](std::int32_t id, Variant value) {
        report_error("write", control->Invoke(id, InvokeKind::PropertyPut, {std::move(value)}));
    };
    auto get = [&](std::int32_t id) { return control->Invoke(id, InvokeKind::PropertyGet, {}); };
    put(member::BoardSquareSize, 24);
    put(member::BoardColor, 0x00406080);
    put(member::ChessFontName, std::string("Chess Cases"));
    put(member::ChessFontString, std::string("kqrbnplwtvmo"));
    put(member::BoxSquareSize, 18);  // the box and captured men follow a new font when sized
    put(member::CapturedManSize, 14);
    report_error("SetStartingPosition",
                 control->Invoke(member::SetStartingPosition, InvokeKind::Method, {}));
    // A call the control refuses answers an error instead of failing.
    report_error("Version write", control->Invoke(member::Version, InvokeKind::PropertyPut,
                                                  {std::string("9")}));
    const Variant version = get(member::Version);
    std::printf("velmora %s\n", std::get_if<std::string>(&version) ? std::get<std::string>(version).c_str() : "?");

    window.show();
    // The control sizes itself to nothing: the host reads the least size it needs.
    // Sizes come in twips, 1440 to the inch.
    const QSize least(integer(get(member::MinWidth)) * widget->logicalDpiX() / 1440,
                      integer(get(member::MinHeight)) * widget->logicalDpiY() / 1440);
    widget->setMinimumSize(least);
    window.adjustSize();

    if (argc == 3 && std::string(argv[1]) == "--grab") {
        QApplication::processEvents();
        const bool saved = window.grab().save(QString::fromLocal8Bit(argv[2]), "PNG");
        HostStore store;
        control->WriteProperties(store);
        return saved ? 0 : 1;
    }
    return app.exec();
}
