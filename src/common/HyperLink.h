#pragma once
// A website link: the link text control of a dialog template, given a target
// address and a tooltip; a click (or Enter on the focused link) opens the
// address in the browser and leaves the dialog as it is.
#include "core/StringTypes.h"

#include <QLabel>
#include <QObject>
#include <QPointer>


class CHyperLink : public QObject {
    Q_OBJECT
public:
    CHyperLink() = default;

    // Takes over `control`, the link label of a template. Returns false when
    // it is not a label.
    bool Attach(QWidget* control);
    QLabel* Control() const { return m_control; }

    void SetURL(const CString& url) { m_url = url; }
    const CString& GetURL() const { return m_url; }
    void SetTipText(const CString& tip);

    // Opens the target straight in the browser: a link holds an address the
    // program composed itself, so the checks for typed addresses do not
    // apply. Returns success.
    bool Open() const;

private:
    QPointer<QLabel> m_control;
    CString m_url;
};
