#!/bin/sh
# The menu entry and the AppStream metainfo pass the desktop's own validators (skipped, 77, without them).
dist=$1
command -v desktop-file-validate >/dev/null 2>&1 && command -v appstreamcli >/dev/null 2>&1 ||
    { echo "desktop-file-validate or appstreamcli is missing: skipped"; exit 77; }
desktop-file-validate "$dist/org.busline.Busline.desktop" || exit 1
appstreamcli validate --no-net "$dist/org.busline.Busline.metainfo.xml" || exit 1
