#pragma once
#include <string>
#include "control/core/visual.h"

namespace velmora {

// A painted label: background, optional single border, centred caption in a font.
class ILabel : public IVisual {
public:
    virtual void Caption(const std::string& text) = 0;  // UTF-8
    virtual std::string Caption() const = 0;
    virtual void FontName(const std::string& name) = 0;
    virtual std::string FontName() const = 0;
    virtual void FontSize(double points) = 0;
    virtual double FontSize() const = 0;
    virtual void FontBold(bool bold) = 0;
    virtual bool FontBold() const = 0;
    virtual void AutoSize(bool on) = 0;  // the size follows the caption
    virtual bool AutoSize() const = 0;
    virtual void BorderSingle(bool on) = 0;
    virtual bool BorderSingle() const = 0;
    virtual void Centered(bool on) = 0;  // centred caption, else left aligned
    virtual bool Centered() const = 0;
    virtual void Transparent(bool on) = 0;  // no background painted
    virtual bool Transparent() const = 0;
    virtual void BackColor(std::int32_t color) = 0;
    virtual std::int32_t BackColor() const = 0;
    virtual void ForeColor(std::int32_t color) = 0;
    virtual std::int32_t ForeColor() const = 0;
    virtual void Tag(const std::string& tag) = 0;
    virtual std::string Tag() const = 0;
    // A left button going down on this label starts a drag when enabled.
    virtual void DragEnabled(bool on) = 0;
    virtual bool DragEnabled() const = 0;

    virtual std::string Name() const = 0;  // the name of its array
    virtual int Index() const = 0;         // its index in that array
};

}  // namespace velmora
