#pragma once
// The key and mouse binding panel of the preferences window's Controls tab. Least form: the
// panel's place and its loading call; the binding rows come with the panel's own work.
#include <QWidget>

class ccPreferenceControls : public QWidget {
public:
    explicit ccPreferenceControls(QWidget* parent = nullptr);

    static constexpr int kWidth = 597;
    static constexpr int kHeight = 408;

    // Shows the bindings held by mKeys.
    void LoadKeys();
};
