#pragma once
// Labels and picture frames: the facade `Static` and its widgets.

#include <QImage>
#include <QLabel>
#include <QWidget>
#include <string>

#include "compat/forms/qt_support.h"
#include "compat/forms/window.h"

namespace compat::forms {

namespace detail {
class PictureWidget;
}

// A label, or a picture frame the owner draws into at any time (not only while
// painting). Both let mouse clicks through to the form below them.
class Static : public Window {
  public:
    void Attach(QWidget* widget, int id) override;
    // The picture the frame shows, the size of its client area.
    QImage& Canvas();
    void FillSolid(Rect area, Rgb colour);
    void FillSolid(Rgb colour);  // the whole client area
    // A one-pixel line; the end point itself is not drawn.
    void DrawLine(Point from, Point to, Rgb colour);
    void SetPixel(Point at, Rgb colour);
    // Copies source (part `from` of image) with its top-left at `to`, cut at
    // the client area's edges.
    void DrawImage(Point to, const QImage& image, Rect from);
    Rgb GetPixel(Point at) const;

  private:
    detail::PictureWidget* picture_ = nullptr;
};

namespace detail {

// Label, plain text or icon.
class LabelWidget : public QLabel, public ControlBase {
  public:
    LabelWidget(QWidget* parent, ControlHost* host, const TemplateItem& item);
    QWidget* AsWidget() override { return this; }
    std::string Text() const override { return FromQt(text()); }
    void SetText(const std::string& text) override { setText(ToQt(text)); }
};

class PictureWidget : public QWidget, public ControlBase {
  public:
    PictureWidget(QWidget* parent, ControlHost* host, const TemplateItem& item);
    QWidget* AsWidget() override { return this; }
    QImage& Canvas() { return canvas_; }
    void Place(const Rect& place) override;
    std::string Text() const override { return caption_; }
    void SetText(const std::string& text) override { caption_ = text; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void ResetCanvas();
    QImage canvas_;
    std::string caption_;
};

}  // namespace detail
}  // namespace compat::forms
