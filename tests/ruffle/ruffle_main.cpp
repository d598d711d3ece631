/*
 * Runs the movie tests on Qt's offscreen platform unless the environment names another; platform
 * and player are set up before QApplication exists.
 */
#include <QApplication>
#include <gtest/gtest.h>

#ifdef KX_HAVE_RUFFLE
#include "forms/ruffle/ruffleplayer.h"
#endif

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#ifdef KX_HAVE_RUFFLE
    forms::prepareMoviePlayer();
#endif
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
