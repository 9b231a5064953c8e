#pragma once
// Test movies written from the Flash file format: frame k (from 0) fills the
// stage with MovieColor(k) and shows a white 20 x 20 square at MovieSquareX(k),
// y 10. Actions can be put in front of the first frame.
#include <QByteArray>
#include <QRgb>

struct SwfMovieSpec
{
    int frames = 10;
    int width = 200;
    int height = 150;
    double fps = 12;
    int version = 8;
    bool compress = false;
    bool actionScript3 = false;  // the FileAttributes flag (version 8 and up)
    QByteArray firstFrameActions;  // ActionScript 1/2 byte code, without the end byte
};

QByteArray BuildTestMovie(const SwfMovieSpec& spec);

QRgb MovieColor(int frame);
int MovieSquareX(int frame);
