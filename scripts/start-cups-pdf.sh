#!/usr/bin/env bash
# Starts the CUPS scheduler (when it is not running) with a cups-pdf queue "PDF" as the
# default printer, for the printing tests. Safe to run again. Needs root (or sudo): run as
# another user it re-runs itself through sudo.
#
# PDFs land in the "Out" folder of /etc/cups/cups-pdf.conf (by default ~/PDF of the user
# who printed; /root/PDF for root), named after the job title.
set -euo pipefail

if [ "$(id -u)" -ne 0 ]; then
    exec sudo -- "$0" "$@"
fi

ppd=lsb/usr/cups-pdf/CUPS-PDF_opt.ppd

# This system's own scheduler, by its socket. Without it the CUPS tools fall back to
# localhost:631, where the scheduler of another system sharing the network (the machine around
# a chroot, say) may answer: it would be taken for this one and handed the queue.
export CUPS_SERVER=/run/cups/cups.sock

# lpstat exits 0 either way; only its text tells.
running() { lpstat -r 2>/dev/null | grep -q "scheduler is running"; }

if ! running; then
    mkdir -p /run/cups /var/log/cups
    nohup cupsd -f >>/var/log/cups/cupsd-foreground.log 2>&1 &
    disown
fi

for _ in $(seq 1 100); do
    if running; then
        break
    fi
    sleep 0.1
done
if ! running; then
    echo "start-cups-pdf: the CUPS scheduler did not start" >&2
    exit 1
fi

if ! lpadmin -p PDF -v cups-pdf:/ -E -m "$ppd" -o TitlePref=1 -o Label=0; then
    tail -n 20 /var/log/cups/error_log >&2 || true
    echo "start-cups-pdf: the PDF queue could not be made" >&2
    exit 1
fi
# The queue takes PostScript. The default PDF-to-PostScript conversion (Ghostscript) turns
# the fonts into Type 3 fonts whose text no longer extracts; the cairo one keeps the text, so
# tests can read back what was printed.
lpadmin -p PDF -o pdftops-renderer-default=pdftocairo
lpadmin -d PDF
cupsenable PDF
cupsaccept PDF

echo "start-cups-pdf: default printer $(lpstat -d | sed 's/.*: //')"
