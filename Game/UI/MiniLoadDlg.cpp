/*
 * Sets every picture's visibility on each call, so the previous seat's picture goes.
 */
#include "UI/MiniLoadDlg.h"

void MiniLoadDlg::SetPicture(int32_t seat)
{
    for (int32_t picture = 0; picture < kPictures; ++picture)
        ShowControl(kFirstPicture + picture, picture == seat);
}
