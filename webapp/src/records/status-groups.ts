/**
 * The three groups every worksheet status and entry status belongs to. The
 * service answers status lists keyed by group, each group in display order.
 */

export const STATUS_GROUPS = ["TODO", "IN_PROGRESS", "DONE"] as const;

export type StatusGroup = (typeof STATUS_GROUPS)[number];

/** Statuses as GET "/worksheet-status" and GET "/status" answer them. */
export type StatusesByGroup<Status> = Partial<Record<StatusGroup, readonly Status[]>>;

/** One flat list: the groups in their fixed order, each group in its own order. */
export function flattenStatusGroups<Status>(byGroup: StatusesByGroup<Status>): Status[] {
  return STATUS_GROUPS.flatMap((group) => byGroup[group] ?? []);
}

/** Translation key of a group's label, for worksheet statuses or entry statuses. */
export function statusGroupLabelKey(kind: "worksheet" | "entry", group: StatusGroup): string {
  return `${kind === "worksheet" ? "workStatus" : "entryStatus"}.type.${group}`;
}
