#!/usr/bin/env bash
# Printing on a real print system: a cupsd of the test's own (configuration,
# spool and logs in WORK, listening only on a socket there) with a cups-pdf
# queue. A class set of three pupils goes to the queue by name, through the
# program's print path; the PDF the queue writes must hold every page, the
# sheets' texts, and the pictures as vectors.
#   bash cups_print_test.sh PRINT-CLASS-SET WORK SKIP-CODE
set -euo pipefail
helper=$1 work=$2 skip=$3

if [ "$(id -u)" != 0 ]; then
    echo "skipped: cupsd and the cups-pdf backend need root"
    exit "$skip"
fi
for tool in cupsd lpadmin lpstat pdfinfo pdftotext pdfimages; do
    if ! command -v "$tool" >/dev/null; then
        echo "skipped: $tool not installed (bash tools/install_dependencies.sh installs it)"
        exit "$skip"
    fi
done
ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
if [ ! -x /usr/lib/cups/backend/cups-pdf ] || [ ! -f "$ppd" ]; then
    echo "skipped: printer-driver-cups-pdf not installed"
    exit "$skip"
fi

rm -rf "$work"
mkdir -p "$work"/{conf,spool,cache,state,tmp,log,run}
chmod 1777 "$work/tmp"
socket=$work/run/cups.sock
cat >"$work/conf/cupsd.conf" <<CONF
Listen $socket
LogLevel info
Browsing No
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Location /admin>
  Order allow,deny
  Allow all
</Location>
CONF
cat >"$work/conf/cups-files.conf" <<CONF
ServerRoot $work/conf
RequestRoot $work/spool
CacheDir $work/cache
StateDir $work/state
TempDir $work/tmp
ErrorLog $work/log/error_log
AccessLog $work/log/access_log
PageLog $work/log/page_log
ServerBin /usr/lib/cups
DataDir /usr/share/cups
SystemGroup root
CONF

cupsd -f -c "$work/conf/cupsd.conf" -s "$work/conf/cups-files.conf" &
cupsd_pid=$!
output=
finish() {
    kill "$cupsd_pid" 2>/dev/null || true
    wait "$cupsd_pid" 2>/dev/null || true
    # The queue writes into the system's cups-pdf folder; the copy is kept.
    if [ -n "$output" ]; then rm -f "$output"; fi
}
trap finish EXIT
export CUPS_SERVER=$socket
# lpstat -r succeeds whether or not the scheduler answers; only its (English)
# words tell. A loaded machine may take some seconds to start cupsd.
for _ in $(seq 300); do
    [ "$(LC_ALL=C lpstat -r 2>/dev/null)" = "scheduler is running" ] && break
    if ! kill -0 "$cupsd_pid" 2>/dev/null; then
        echo "cupsd ended at its start; its log:" >&2
        tail -n 30 "$work/log/error_log" >&2
        exit 1
    fi
    sleep 0.1
done
if [ "$(LC_ALL=C lpstat -r 2>/dev/null)" != "scheduler is running" ]; then
    echo "cupsd did not answer within 30 s; its log:" >&2
    tail -n 30 "$work/log/error_log" >&2
    exit 1
fi

queue=beugungsbilder-test
# The queue's PDF is made from PostScript. Ghostscript's and poppler's
# PostScript keep the glyphs but not which characters they are, so no reader
# could find a text on the page; Cairo's keeps both (Debian's notes on
# cups-pdf suggest it for every queue).
lpadmin -p "$queue" -E -v "cups-pdf:/$queue" -P "$ppd" -o pdftops-renderer-default=pdftocairo 2>/dev/null
touch "$work/before-printing"
document="Klassensatz-$$"
QT_QPA_PLATFORM=offscreen "$helper" "$queue" "$document" "Bestimme die Raumgruppe"

# The job is done once the queue lists it as completed and nothing is left.
for _ in $(seq 600); do
    if [ -n "$(lpstat -W completed -o "$queue")" ] && [ -z "$(lpstat -o "$queue")" ]; then
        break
    fi
    sleep 0.2
done
lpstat -W completed -o "$queue"
# cups-pdf writes into its folder for the job's user, named after the job.
output=$(find /var/spool/cups-pdf "${HOME:-/root}/PDF" -name "*${document}*.pdf" -newer "$work/before-printing" \
    2>/dev/null | head -n 1 || true)
if [ -z "$output" ]; then
    echo "the queue wrote no PDF; its log:" >&2
    tail -n 30 "$work/log/error_log" >&2
    exit 1
fi
cp "$output" "$work/printed.pdf"
pdf=$work/printed.pdf

status=0
pages=$(pdfinfo "$pdf" | sed -n 's/^Pages: *//p')
if [ "$pages" != 5 ]; then
    echo "expected 5 pages (3 sheets, 2 pages of solutions), got $pages" >&2
    status=1
fi
text=$(pdftotext "$pdf" -)
for expected in "Blatt 1 von 3" "Name:" "Bestimme die Raumgruppe" "Beugungsbilder" "Blatt 3 – Struktur Nr. 3"; do
    if ! grep -qF "$expected" <<<"$text"; then
        echo "the printed pages lack \"$expected\"" >&2
        status=1
    fi
done
images=$(pdfimages -list "$pdf" | tail -n +3)
if [ -n "$images" ]; then
    echo "the printed pages hold raster images:" >&2
    echo "$images" >&2
    status=1
fi
exit "$status"
