#!/usr/bin/env bash
# A private print spooler for the tests: a CUPS daemon with its own configuration folder, listening
# on a localhost port and a socket in that folder, with two PDF queues (cups-pdf, which writes each
# job into the job owner's ~/PDF/): PDF, whose printer prints to the paper's edges, and PDFMargins,
# whose PPD declares margins as most office printers do (6.35 mm left and right, 12.7 mm top and
# bottom on A4 and Letter).
#   cups-test-server.sh start DIR PORT   prints the CUPS_SERVER value to use, once the queue takes jobs
#   cups-test-server.sh stop DIR         ends the daemon started in DIR
set -euo pipefail

cmd=${1:?start or stop}
dir=${2:?folder}

if [ "$cmd" = stop ]; then
  if [ -f "$dir/cupsd.pid" ]; then
    pid=$(cat "$dir/cupsd.pid")
    kill "$pid" 2>/dev/null || true
    for _ in $(seq 1 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  fi
  exit 0
fi

port=${3:?port}
for tool in cupsd lpadmin lpstat; do
  command -v "$tool" >/dev/null || PATH="$PATH:/usr/sbin"
  command -v "$tool" >/dev/null || { echo "cups-test-server: $tool is not installed" >&2; exit 2; }
done
ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
[ -f "$ppd" ] || { echo "cups-test-server: printer-driver-cups-pdf is not installed" >&2; exit 2; }

mkdir -p "$dir"/{etc/ppd,spool/tmp,cache,state/certs,log}
# Filters run as lp and must reach the spool; cupsd refuses folders others may write to.
chmod 755 "$dir" "$dir"/etc "$dir"/etc/ppd "$dir"/cache "$dir"/state "$dir"/log
chmod 710 "$dir"/spool
chmod 1770 "$dir"/spool/tmp
chgrp lp "$dir"/spool "$dir"/spool/tmp 2>/dev/null || true

cat >"$dir/etc/cups-files.conf" <<CONF
ServerRoot $dir/etc
RequestRoot $dir/spool
TempDir $dir/spool/tmp
CacheDir $dir/cache
StateDir $dir/state
ErrorLog $dir/log/error_log
AccessLog $dir/log/access_log
PageLog $dir/log/page_log
User lp
Group lp
SystemGroup root
FileDevice No
Sandboxing Relaxed
CONF
cat >"$dir/etc/cupsd.conf" <<CONF
Listen 127.0.0.1:$port
Listen $dir/cups.sock
LogLevel info
Browsing No
BrowseLocalProtocols none
WebInterface No
DefaultAuthType None
MaxJobs 100
PreserveJobFiles No
<Location />
  Order allow,deny
  Allow all
</Location>
<Location /admin>
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order allow,deny
    Allow all
  </Limit>
</Policy>
CONF
chmod 644 "$dir"/etc/*.conf

# In the foreground under our own background job, so its process id is known for stop.
cupsd -f -c "$dir/etc/cupsd.conf" -s "$dir/etc/cups-files.conf" </dev/null >>"$dir/log/cupsd.out" 2>&1 &
echo $! >"$dir/cupsd.pid"
server="127.0.0.1:$port"
for _ in $(seq 1 100); do
  lpstat -h "$server" -r >/dev/null 2>&1 && break
  sleep 0.1
done
lpstat -h "$server" -r >/dev/null 2>&1 || { echo "cups-test-server: cupsd did not start" >&2; cat "$dir/log/error_log" >&2 || true; exit 1; }
lpadmin -h "$server" -p PDF -v cups-pdf:/ -P "$ppd" -E
# The same driver with an imageable area inside the paper: 18 pt left and right, 36 pt top and bottom.
sed -e 's|^\*ImageableArea A4/A4: "0 0 595 842"|*ImageableArea A4/A4: "18 36 577 806"|' \
    -e 's|^\*ImageableArea Letter/\(.*\): "0 0 612 792"|*ImageableArea Letter/\1: "18 36 594 756"|' \
    -e 's|^\*HWMargins: .*|*HWMargins: 18 36 18 36|' "$ppd" >"$dir/margins.ppd"
grep -q '^\*ImageableArea A4/A4: "18 36 577 806"' "$dir/margins.ppd" ||
  { echo "cups-test-server: $ppd has no A4 area to give margins" >&2; exit 1; }
lpadmin -h "$server" -p PDFMargins -v cups-pdf:/ -P "$dir/margins.ppd" -E
lpadmin -h "$server" -d PDF
echo "$server"
