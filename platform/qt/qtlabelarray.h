#pragma once
#include <QPointer>
#include <QWidget>
#include <map>
#include <memory>
#include <string>

#include "control/core/ilabelarray.h"
#include "platform/qt/qtlabel.h"

namespace velmora {

// Labels on one parent sharing a name. Element 0 is made with the array and is shown;
// later elements copy its settings and start hidden.
class QtLabelArray : public ILabelArray {
public:
    QtLabelArray(QWidget& parent, std::string name);

    std::string Name() const override { return m_name; }
    ILabel& Load(int index) override;
    void Unload(int index) override;
    ILabel* Element(int index) override;
    int UpperBound() const override;

private:
    QPointer<QWidget> m_parent;
    std::string m_name;
    std::map<int, std::unique_ptr<QtLabel>> m_elements;
};

}  // namespace velmora
