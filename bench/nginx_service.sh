# Sourced by the comparison scripts: nginx serving the folder $work/www on a free port of
# 127.0.0.1, in the foreground of a background job, with its files in $work.
#   start_nginx NAME PROBE   starts it, waits until PROBE (a path under www) answers, and sets
#                            nginx_pid and base (http://127.0.0.1:PORT/); NAME is the caller's
#                            name for messages. Exits 1 when nginx does not come up.
#   median FILE [COLUMN]     the median of a column (default 1) of numbers in FILE.
#   ratio A B                A / B with two decimals (0 when B is 0).
# The caller's cleanup kills "$nginx_pid". With NGINX_STATUS_LOG=FILE, nginx writes each
# answer's status and body bytes to FILE, one line each.

start_nginx() {
  local name=$1 probe=$2 port attempt logging="access_log off;"
  [ -n "${NGINX_STATUS_LOG:-}" ] && logging="log_format statuses '\$status \$body_bytes_sent'; access_log $NGINX_STATUS_LOG statuses;"
  mkdir -p "$work/logs"
  chmod -R a+rX "$work"  # nginx's workers run as another user when it is started by root
  nginx_pid=
  for attempt in 1 2 3 4 5 6 7 8 9 10; do
    port=$((20000 + RANDOM % 30000))
    cat > "$work/nginx.conf" <<CONF
worker_processes 1;
daemon off;
pid $work/nginx.pid;
error_log $work/logs/error.log;
events { worker_connections 256; }
http {
  $logging
  sendfile on;
  keepalive_requests 100000;
  types { image/jpeg jpg; }
  default_type application/xml;
  server { listen 127.0.0.1:$port; root $work/www; }
}
CONF
    nginx -p "$work" -c "$work/nginx.conf" -e "$work/logs/error.log" &
    nginx_pid=$!
    for _ in $(seq 50); do
      curl -sf -o /dev/null "http://127.0.0.1:$port/$probe" && break 2
      kill -0 "$nginx_pid" 2>/dev/null || break
      sleep 0.1
    done
    kill "$nginx_pid" 2>/dev/null || true; wait "$nginx_pid" 2>/dev/null || true; nginx_pid=
  done
  [ -n "$nginx_pid" ] || { echo "$name: nginx did not start" >&2; cat "$work/logs/error.log" >&2; exit 1; }
  base="http://127.0.0.1:$port/"
}

median() {
  sort -n -k"${2:-1}","${2:-1}" "$1" |
    awk -v c="${2:-1}" '{ v[NR] = $c } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", (b > 0) ? a / b : 0 }'; }
